/*
 * Turns art files into textures the renderer can draw, and keeps them by path, raster size and
 * whiteness. A request runs from get() to file(), which reads the encoded bytes once and keeps
 * them, and on to make(), which decodes them and puts the pixels into the shared atlas or into a
 * texture of their own. An atlas raster is good only while its stored generation equals the
 * atlas's; after that get() makes it again from the kept bytes. ownBytes_ counts just the textures
 * outside the atlas, and trim() brings that sum back to the budget.
 */
#include "platform/backends/sdl/ImageCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/backends/sdl/TextureAtlas.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/render/ImageSize.h"

namespace backends {
namespace {

bool isSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    // Lower-casing makes "ICON.SVG" match too; the lambda takes unsigned char because tolower is
    // undefined for negative values.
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
        // pitch is in bytes and may exceed four times the width, so the row is found on a byte
        // pointer before the cast to pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(w->pixels) + y * w->pitch);
        // Alpha is the top byte of ARGB8888, so 0x80102030 becomes 0x80FFFFFF.
        for (int x = 0; x < w->w; ++x) row[x] |= 0x00FFFFFFu;
    }
    SDL_UnlockSurface(w);
    return w;
}

}  // namespace

ImageCache::ImageCache(SDL_Renderer* renderer, TextureAtlas* atlas, std::size_t budgetBytes)
    : renderer_(renderer), atlas_(atlas), budget_(budgetBytes) {}

ImageCache::~ImageCache() {
    clear();
}

int ImageCache::quantize(float pixels) {
    // Checked before the cast: NaN, infinities and huge sizes have no int.
    if (!(pixels > 1)) return 8;
    if (pixels >= kMaxRaster) return kMaxRaster;
    int n = static_cast<int>(std::ceil(pixels));
    // The step grows with the size: 100 gives 104 (step 8), 130 gives 160 (step 32) and 600 gives
    // 640 (step 128).
    int step = n <= 128 ? 8 : n <= 512 ? 32 : 128;
    n = (n + step - 1) / step * step;
    return std::min(n, kMaxRaster);
}

std::size_t ImageCache::count() const {
    std::size_t n = 0;
    for (const auto& [path, f] : files_) n += f.rasters.size();
    return n;
}

// Null when the file cannot be read; get() then records the path in failed_. The pointer outlives
// later insertions, since unordered_map does not move its elements when it grows.
ImageCache::File* ImageCache::file(const std::string& path) {
    auto it = files_.find(path);
    if (it != files_.end()) return &it->second;
    std::optional<std::string> bytes;
    if (engine::Engine::currentOrNull())
        bytes = engine::Resources::readText(path);
    else
        bytes = engine::Resources::readFile(path);
    if (!bytes) return nullptr;
    File f;
    f.bytes = std::move(*bytes);
    f.svg = isSvg(path);
    return &files_.emplace(path, std::move(f)).first->second;
}

ImageCache::Image ImageCache::get(const std::string& path, float width, float height, bool white) {
    if (path.empty() || failed_.count(path)) return {};
    File* f = file(path);
    if (!f) {
        failed_.insert(path);
        engine::LogWarning("image '" + path + "' not found");
        return {};
    }
    // PNG art is keyed as 0 x 0, so one raster serves it at whatever size it is drawn.
    const int w = f->svg ? quantize(width) : 0, h = f->svg ? quantize(height) : 0;
    for (Raster& r : f->rasters) {
        if (r.w != w || r.h != h || r.white != white) continue;
        // A region of an atlas that was emptied since is made again.
        if (!r.own && (!atlas_ || r.generation != atlas_->generation()) && !make(path, *f, r))
            return {};
        r.lastUse = ++uses_;
        return r.image;
    }
    Raster r;
    r.w = w;
    r.h = h;
    r.white = white;
    if (!make(path, *f, r)) return {};
    r.lastUse = ++uses_;
    f->rasters.push_back(r);
    // The Image goes out by value, so later growth of the rasters vector cannot invalidate what
    // the caller holds.
    return r.image;
}

// Fills r in place, for a new raster and for one whose atlas region has expired. Returns false
// when there is nothing to draw.
bool ImageCache::make(const std::string& path, File& f, Raster& r) {
    // The decoders only see files whose size the one size reader accepts: an empty file has
    // no stream at all, and a huge declared size would make them allocate without end.
    auto info = engine::readImageInfo(f.bytes);
    std::string problem = !info ? "no size found (expected an SVG with width/height or a "
                                  "viewBox, or a PNG)"
                          : info->oversized
                              ? "declares a size over " +
                                    std::to_string(static_cast<int>(engine::kMaxImageSide)) +
                                    " px on a side"
                              : std::string();
    SDL_Surface* surface = nullptr;
    if (problem.empty()) {
        // The stream reads straight from f.bytes without copying, so it is closed before this
        // function returns.
        SDL_RWops* rw = SDL_RWFromConstMem(f.bytes.data(), static_cast<int>(f.bytes.size()));
        if (rw) {
            // The 0 tells IMG_Load_RW to leave the stream open; it is closed once below for both
            // decoders.
            surface = f.svg ? IMG_LoadSizedSVG_RW(rw, r.w, r.h) : IMG_Load_RW(rw, 0);
            SDL_RWclose(rw);
        }
        if (!surface) problem = IMG_GetError();
    }
    if (!surface) {
        failed_.insert(path);
        engine::LogWarning("image '" + path + "' could not be read: " + problem);
        return false;
    }
    // The coloured surface is freed whether or not the copy succeeded.
    if (r.white) {
        SDL_Surface* ws = whiteCopy(surface);
        SDL_FreeSurface(surface);
        surface = ws;
        if (!surface) return false;
    }
    r.image.width = surface->w;
    r.image.height = surface->h;
    // When the atlas gives no region, control falls through to a texture of its own. For an atlas
    // raster own stays null, so drop() leaves ownBytes_ alone.
    if (atlas_) {
        if (auto region = atlas_->add(surface)) {
            SDL_FreeSurface(surface);
            r.image.texture = region->texture;
            r.image.uv = region->uv;
            r.generation = atlas_->generation();
            return true;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // Counted at 4 bytes a pixel, before the surface is freed: 256 x 256 comes to 262144.
    std::size_t bytesUsed =
        static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    SDL_FreeSurface(surface);
    if (!texture) {
        engine::LogWarning("image '" + path + "': no texture: " + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    r.own = texture;
    r.image.texture = texture;
    r.image.uv = SDL_FRect{0, 0, 1, 1};
    r.bytes = bytesUsed;
    ownBytes_ += bytesUsed;
    return true;
}

// An atlas region has nothing to destroy here. The null texture is the mark by which trim() erases
// the raster.
void ImageCache::drop(Raster& r) {
    if (r.own) {
        SDL_DestroyTexture(r.own);
        ownBytes_ -= r.bytes;
    }
    r.own = nullptr;
    r.image.texture = nullptr;
}

void ImageCache::trim() {
    if (ownBytes_ <= budget_) return;
    // These pointers reach into the rasters vectors, so erasing has to wait until the dropping is
    // done.
    std::vector<Raster*> own;
    for (auto& [path, f] : files_)
        for (Raster& r : f.rasters)
            if (r.own) own.push_back(&r);
    std::sort(own.begin(), own.end(),
              [](const Raster* a, const Raster* b) { return a->lastUse < b->lastUse; });
    // With a budget of 100 and textures of 60, 50 and 30, oldest first, the 60 goes and the loop
    // stops at 80.
    for (Raster* r : own) {
        if (ownBytes_ <= budget_) break;
        drop(*r);
    }
    for (auto& [path, f] : files_)
        f.rasters.erase(std::remove_if(f.rasters.begin(), f.rasters.end(),
                                       [](const Raster& r) { return !r.image.texture; }),
                        f.rasters.end());
}

// File bytes and failed_ stay, so the next get() decodes again without reading, and failed paths
// stay failed.
void ImageCache::clear() {
    for (auto& [path, f] : files_) {
        for (Raster& r : f.rasters) drop(r);
        f.rasters.clear();
    }
}

}  // namespace backends
