#include "platform/backends/sdl/SoftwareCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/base/Error.h"
#include "platform/base/OutputFile.h"

namespace backends {

SoftwareCanvas::SoftwareCanvas(int width, int height, const FontLibrary* fonts) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw engine::Error(std::string("no surface for drawing: ") + SDL_GetError());
    sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_) {
        // A constructor that throws gets no destructor call, so the surface is freed by hand here.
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
    // SDL may hold drawing commands in a queue; presenting makes it carry them out, so that the
    // surface has the finished picture for savePng.
    SDL_RenderPresent(sdlRenderer_);
}

namespace {

// An SDL stream that appends what is written to a string: the PNG is made in memory first, so
// that writing the file is one step whose every failure is seen.
SDL_RWops* stringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream only points at the string, which must outlive it.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        auto* text = static_cast<std::string*>(ctx->hidden.unknown.data1);
        // Writes go to the end, so the current position equals the size. Real moves are refused
        // with -1.
        if (offset != 0 || whence == RW_SEEK_SET) return offset == 0 ? 0 : -1;
        return static_cast<Sint64>(text->size());  // only "where am I" is asked of a writer
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(ctx->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        // SDL expects the number of objects written, not bytes; fewer than count would mean
        // failure.
        return count;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

}  // namespace

void SoftwareCanvas::savePng(const std::string& path) const {
    // Blending leaves the canvas's own alpha below 255 where translucent sprites were drawn;
    // a window shows such pixels opaque, and so does the picture: it is written without alpha.
    SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
    if (!opaque)
        throw engine::Error("screenshot '" + path +
                            "': the PNG could not be made: " + SDL_GetError());
    std::string png;
    SDL_RWops* out = stringWriter(png);
    bool made = out && IMG_SavePNG_RW(opaque, out, 1) == 0;
    SDL_FreeSurface(opaque);
    if (!made)
        throw engine::Error("screenshot '" + path +
                            "': the PNG could not be made: " + IMG_GetError());
    try {
        engine::OutputFile::write(path, png);
    } catch (const engine::Error& e) {
        throw engine::Error("screenshot '" + path + "': the PNG could not be written: " + e.what());
    }
}

}  // namespace backends
