#pragma once

#include <cstddef>
#include <string>

#include "platform/backends/sdl/LruCache.h"
#include "platform/backends/sdl/TextureAtlas.h"
#include "platform/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace backends {

class FontLibrary;

// One rendered text: white glyphs (tinted when drawn) and, for an outlined text, its white
// outline, which is `outline` pixels larger on every side and drawn beneath. Each picture is a
// region of the renderer's atlas or a texture of its own.
struct TextRun {
    TextureAtlas::Region fill, outline;  // outline.texture is null without an outline
    SDL_Texture* ownFill = nullptr;      // textures of its own, freed with the run
    SDL_Texture* ownOutline = nullptr;
    unsigned generation = 0;  // the atlas's when the regions were given
    int width = 0, height = 0;
    int outlineWidth = 0, outlineHeight = 0;
    int outlinePixels = 0;
};

// Rendered texts by (text, pixel size, outline, alignment of lines), bounded by a byte budget.
class TextCache {
public:
    static constexpr std::size_t kDefaultBudget = 32u << 20;

    // The atlas is not owned and may be null (every text then has textures of its own).
    TextCache(SDL_Renderer* renderer, const FontLibrary& fonts, TextureAtlas* atlas,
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
    bool make(TextRun& run, const std::string& utf8, int pixelSize, int outline,
              render::Align align);

    SDL_Renderer* renderer_;
    const FontLibrary& fonts_;
    TextureAtlas* atlas_;
    LruCache<TextRun> runs_;
    std::string key_;  // reused for the lookups of every frame
};

}  // namespace backends
