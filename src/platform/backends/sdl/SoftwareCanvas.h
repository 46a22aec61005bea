#pragma once

#include <memory>
#include <string>

#include "platform/backends/sdl/SdlLibraries.h"
#include "platform/backends/sdl/SdlRenderer.h"

struct SDL_Surface;

namespace backends {

class FontLibrary;

// An offscreen picture drawn by SDL's software renderer: screenshots, headless runs, tests.
// Needs no display.
class SoftwareCanvas {
public:
    SoftwareCanvas(int width, int height, const FontLibrary* fonts);  // throws engine::Error
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    int width() const;
    int height() const;
    SdlRenderer& renderer() { return *renderer_; }
    SDL_Surface* surface() const { return surface_; }

    // Clears to black and draws the lists in order.
    void render(const render::DrawList& world, const render::DrawList& ui);
    // Throws engine::Error naming the file when it cannot be written.
    void savePng(const std::string& path) const;

private:
    SdlLibraries libraries_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace backends
