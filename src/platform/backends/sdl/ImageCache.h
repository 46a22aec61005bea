#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/backends/sdl/LruCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace backends {

// Textures of art files for one SDL_Renderer. SVG art is rasterised at the size it is drawn
// at, rounded up to a few steps (8 px below 128, coarser above) so that the cache stays small
// and sharp; PNG art is loaded at its own size. White silhouettes (hit flashes) are kept as
// textures of their own. Files are read through SDL_RWops from the engine's assets.
class ImageCache {
public:
    static constexpr std::size_t kDefaultBudget = 96u << 20;
    static constexpr int kMaxRaster = 2048;

    explicit ImageCache(SDL_Renderer* renderer, std::size_t budgetBytes = kDefaultBudget);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The texture for drawing `path` at width x height pixels; null (logged once per file)
    // when the file is missing, no image, or says no size or one over 8192 px on a side.
    SDL_Texture* get(const std::string& path, float width, float height, bool white);
    void trim();
    void clear();

    std::size_t bytes() const { return textures_.bytes(); }
    std::size_t count() const { return textures_.size(); }
    void setBudget(std::size_t bytes) { textures_.setBudget(bytes); }

    // The raster size used for an SVG drawn at `pixels`.
    static int quantize(float pixels);

private:
    const std::string* source(const std::string& path);

    SDL_Renderer* renderer_;
    LruCache<SDL_Texture*> textures_;
    std::unordered_map<std::string, std::string> files_;  // art path -> bytes
    std::unordered_set<std::string> failed_;
};

}  // namespace backends
