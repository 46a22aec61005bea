#include "platform/backends/sdl/SoftwareCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/base/Error.h"

namespace backends {

SoftwareCanvas::SoftwareCanvas(int width, int height, const FontLibrary* fonts) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw engine::Error(std::string("no surface for drawing: ") + SDL_GetError());
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_) {
        SDL_FreeSurface(surface_);
        throw engine::Error(std::string("no software renderer: ") + SDL_GetError());
    }
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, fonts);
}

SoftwareCanvas::~SoftwareCanvas() {
    renderer_.reset();  // its textures belong to the SDL renderer
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_FreeSurface(surface_);
}

int SoftwareCanvas::width() const {
    return surface_->w;
}
int SoftwareCanvas::height() const {
    return surface_->h;
}

void SoftwareCanvas::render(const render::DrawList& world, const render::DrawList& ui) {
    renderer_->clear({0, 0, 0, 1});
    renderer_->draw(world);
    renderer_->draw(ui);
    SDL_RenderPresent(sdlRenderer_);
}

void SoftwareCanvas::savePng(const std::string& path) const {
    if (IMG_SavePNG(surface_, path.c_str()) != 0)
        throw engine::Error("screenshot '" + path +
                            "': the PNG could not be written: " + IMG_GetError());
}

}  // namespace backends
