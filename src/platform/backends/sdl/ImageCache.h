#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace backends {

class TextureAtlas;

// Textures of art files for one SDL_Renderer. SVG art is rasterised at the size it is drawn
// at, rounded up to a few steps (8 px below 128, coarser above) so that the cache stays small
// and sharp; PNG art is loaded at its own size. White silhouettes (hit flashes) are rasters of
// their own. Rasters small enough go into the renderer's atlas, so that sprites of different
// art share a texture; the others get textures of their own, bounded by a byte budget (the
// least recently drawn go first). Files are read through SDL_RWops from the engine's assets.
class ImageCache {
public:
    static constexpr std::size_t kDefaultBudget = 96u << 20;
    static constexpr int kMaxRaster = 2048;

    // A raster to draw: a texture and where in it the picture lies (all of it, or an atlas
    // region). A null texture: nothing to draw.
    struct Image {
        SDL_Texture* texture = nullptr;
        SDL_FRect uv{0, 0, 1, 1};
        int width = 0, height = 0;  // of the raster, in pixels
    };

    // Neither is owned; without an atlas every raster has a texture of its own.
    explicit ImageCache(SDL_Renderer* renderer, TextureAtlas* atlas = nullptr,
                        std::size_t budgetBytes = kDefaultBudget);
    ~ImageCache();
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    // The raster for drawing `path` at width x height pixels; a null texture (logged once per
    // file) when the file is missing, no image, or says no size or one over 8192 px on a side.
    Image get(const std::string& path, float width, float height, bool white);
    // Between frames: textures of their own over the budget go, least recently drawn first.
    void trim();
    void clear();

    // Bytes of the textures of their own (the atlas counts its pages itself).
    std::size_t bytes() const { return ownBytes_; }
    // Rasters held, in the atlas or not.
    std::size_t count() const;
    void setBudget(std::size_t bytes) { budget_ = bytes; }

    // The raster size used for an SVG drawn at `pixels`.
    static int quantize(float pixels);

private:
    // One raster of a file: its size and kind, and where it is.
    struct Raster {
        int w = 0, h = 0;  // asked raster size (0 x 0 for PNG art, loaded at its own)
        bool white = false;
        Image image;
        SDL_Texture* own = nullptr;  // a texture of its own (else an atlas region)
        unsigned generation = 0;     // the atlas's, when the region was given
        std::size_t bytes = 0;
        uint64_t lastUse = 0;
    };
    struct File {
        std::string bytes;
        bool svg = false;
        std::vector<Raster> rasters;
    };

    File* file(const std::string& path);
    bool make(const std::string& path, File& f, Raster& r);
    void drop(Raster& r);

    SDL_Renderer* renderer_;
    TextureAtlas* atlas_;
    std::size_t budget_;
    std::size_t ownBytes_ = 0;
    uint64_t uses_ = 0;
    std::unordered_map<std::string, File> files_;  // art path -> bytes and rasters
    std::unordered_set<std::string> failed_;
};

}  // namespace backends
