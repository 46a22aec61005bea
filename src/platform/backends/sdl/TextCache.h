#pragma once

#include <cstddef>
#include <string>

#include "platform/backends/sdl/LruCache.h"
#include "platform/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace backends {

class FontLibrary;

// One rendered text: white glyphs (tinted when drawn) and, for an outlined text, its white
// outline, which is `outline` pixels larger on every side and drawn beneath.
struct TextRun {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;
    int width = 0, height = 0;
    int outlineWidth = 0, outlineHeight = 0;
    int outlinePixels = 0;
};

// Rendered texts by (text, pixel size, outline, alignment of lines), bounded by a byte budget.
class TextCache {
public:
    static constexpr std::size_t kDefaultBudget = 32u << 20;

    TextCache(SDL_Renderer* renderer, const FontLibrary& fonts,
              std::size_t budgetBytes = kDefaultBudget);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Null for an empty text or when the font cannot render it.
    const TextRun* get(const std::string& utf8, int pixelSize, int outline, render::Align align);
    void trim();
    void clear();
    std::size_t count() const { return runs_.size(); }

private:
    SDL_Renderer* renderer_;
    const FontLibrary& fonts_;
    LruCache<TextRun> runs_;
};

}  // namespace backends
