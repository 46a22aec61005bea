/*
 * Loads pictures and compares their pixels with a tolerance for the drawing tests. Picture
 * converts its source to one 32-bit ARGB layout, so at() can decode a pixel with fixed shifts, and
 * the two counting methods build on at() and Rgba::near().
 */
#pragma once

#include "support/TempFolder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
    // Alpha is left out of the comparison, so two pixels that differ in alpha alone still match.
    bool near(Rgba o, int tolerance = 8) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
};

// The pixels of a picture (a PNG read back, a canvas), readable one by one.
class Picture {
public:
    // The conversion makes a copy, so the caller still owns and frees s.
    explicit Picture(SDL_Surface* s)
        : s_(s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr) {}
    explicit Picture(const std::string& pngPath) {
        if (SDL_Surface* loaded = IMG_Load(pngPath.c_str())) {
            s_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (s_) SDL_FreeSurface(s_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return s_ != nullptr; }
    int width() const { return s_->w; }
    int height() const { return s_->h; }
    Rgba at(int x, int y) const {
        // The pitch counts bytes per row, so a quarter of it is the row step in 32-bit pixels; it
        // can exceed the width. The caller keeps x and y inside the picture and checks ok() first.
        uint32_t v = static_cast<const uint32_t*>(s_->pixels)[y * (s_->pitch / 4) + x];
        return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255),
                static_cast<int>(v & 255), static_cast<int>(v >> 24)};
    }
    // Pixels of the rectangle near `colour`.
    int count(int x0, int y0, int w, int h, Rgba colour, int tolerance = 24) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) n += at(x, y).near(colour, tolerance);
        return n;
    }
    int countDifferent(int x0, int y0, int w, int h, Rgba background) const {
        return w * h - count(x0, y0, w, h, background);
    }

private:
    SDL_Surface* s_ = nullptr;
};

using TempDir = TempFolder;

}  // namespace testsupport
