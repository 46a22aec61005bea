/*
 * Turns an art path and a drawing size into a texture, going from file bytes through a size check
 * and a decoder to a surface, then to the GPU. Three stores back this up: file bytes by path,
 * textures by path, raster size and whiteness, and a set of paths that failed. Fetching a texture
 * never evicts another, so the owner has to call trim between frames to hold the memory budget.
 */
#include "platform/backends/sdl/ImageCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/render/ImageSize.h"

namespace backends {
namespace {

bool isSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".svg";
}

// Every pixel white, keeping its coverage.
SDL_Surface* whiteCopy(SDL_Surface* s) {
    SDL_Surface* w = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!w) return nullptr;
    SDL_LockSurface(w);
    for (int y = 0; y < w->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(w->pixels) + y * w->pitch);
        // The OR fills red, green and blue and leaves the top byte, alpha, alone: 0x80102030
        // becomes 0x80FFFFFF.
        for (int x = 0; x < w->w; ++x) row[x] |= 0x00FFFFFFu;
    }
    SDL_UnlockSurface(w);
    return w;
}

}  // namespace

ImageCache::ImageCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), textures_(budgetBytes) {}

// The textures belong to the SDL renderer, so the cache must be destroyed before it.
ImageCache::~ImageCache() {
    clear();
}

int ImageCache::quantize(float pixels) {
    // Checked before the cast: NaN, infinities and huge sizes have no int.
    if (!(pixels > 1)) return 8;
    if (pixels >= kMaxRaster) return kMaxRaster;
    int n = static_cast<int>(std::ceil(pixels));
    // 100.2 is raised to 101 and rounded up to 104 in steps of 8; 130 gives 160 in steps of 32,
    // and 600 gives 640 in steps of 128.
    int step = n <= 128 ? 8 : n <= 512 ? 32 : 128;
    n = (n + step - 1) / step * step;
    return std::min(n, kMaxRaster);
}

// Bytes stay for the cache's lifetime, as trim and clear drop textures only. An SVG needed at a
// new size is therefore not read from disk again. The returned pointer stays valid when further
// files are added.
const std::string* ImageCache::source(const std::string& path) {
    auto it = files_.find(path);
    if (it != files_.end()) return &it->second;
    std::optional<std::string> bytes;
    if (engine::Engine::currentOrNull())
        bytes = engine::Resources::readText(path);
    else
        bytes = engine::Resources::readFile(path);
    if (!bytes) return nullptr;
    return &files_.emplace(path, std::move(*bytes)).first->second;
}

SDL_Texture* ImageCache::get(const std::string& path, float width, float height, bool white) {
    // Failure is recorded by path alone, so a file that failed at one size is not tried at
    // another.
    if (path.empty() || failed_.count(path)) return nullptr;
    const bool svg = isSvg(path);
    // Other formats use 0x0 in the key, so all drawing sizes share one texture.
    const int w = svg ? quantize(width) : 0, h = svg ? quantize(height) : 0;
    std::string key =
        path + '|' + std::to_string(w) + 'x' + std::to_string(h) + (white ? "|white" : "");
    if (SDL_Texture** t = textures_.find(key)) return *t;

    const std::string* bytes = source(path);
    if (!bytes) {
        failed_.insert(path);
        engine::LogWarning("image '" + path + "' not found");
        return nullptr;
    }
    // The decoders only see files whose size the one size reader accepts: an empty file has
    // no stream at all, and a huge declared size would make them allocate without end.
    auto info = engine::readImageInfo(*bytes);
    std::string problem = !info ? "no size found (expected an SVG with width/height or a "
                                  "viewBox, or a PNG)"
                          : info->oversized
                              ? "declares a size over " +
                                    std::to_string(static_cast<int>(engine::kMaxImageSide)) +
                                    " px on a side"
                              : std::string();
    SDL_Surface* surface = nullptr;
    if (problem.empty()) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        if (rw) {
            // The 0 leaves the stream open after decoding; it is closed once, just below, for both
            // decoders.
            surface = svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
            SDL_RWclose(rw);
        }
        if (!surface) problem = IMG_GetError();
    }
    if (!surface) {
        failed_.insert(path);
        engine::LogWarning("image '" + path + "' could not be read: " + problem);
        return nullptr;
    }
    if (white) {
        SDL_Surface* ws = whiteCopy(surface);
        SDL_FreeSurface(surface);
        surface = ws;
        // The path is not added to failed_ here or when texture creation fails, since the file
        // itself decoded; a later call tries again.
        if (!surface) return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // Counts four bytes per pixel towards the budget, and has to read the surface before it is
    // freed.
    std::size_t bytesUsed =
        static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    SDL_FreeSurface(surface);
    if (!texture) {
        engine::LogWarning("image '" + path + "': no texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return textures_.insert(key, texture, bytesUsed);
}

void ImageCache::trim() {
    // Destroys the least recently used textures until the budget is met, so pointers from earlier
    // get calls may dangle afterwards.
    textures_.trim([](SDL_Texture* t) { SDL_DestroyTexture(t); });
}

void ImageCache::clear() {
    textures_.clear([](SDL_Texture* t) { SDL_DestroyTexture(t); });
}

}  // namespace backends
