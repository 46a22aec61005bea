/*
 * Keeps a font for text metrics and creates a software canvas on the first screenshot, reusing it
 * for later ones. Until then there are no textures to count or drop.
 */
#include "platform/backends/headless/HeadlessBackend.h"

#include "platform/backends/sdl/FontLibrary.h"
#include "platform/backends/sdl/SoftwareCanvas.h"

namespace backends {

HeadlessBackend::HeadlessBackend(engine::Vec2 size, const std::string& fontPath)
    : size_(size), fonts_(FontLibrary::open(fontPath)) {
    // The metrics are a bare pointer to the library owned here, so the destructor has to withdraw
    // it.
    if (fonts_) render::setTextMetrics(fonts_.get());
}

HeadlessBackend::~HeadlessBackend() {
    // The canvas was given a raw pointer to the fonts, so it goes while they still exist.
    canvas_.reset();
    if (fonts_) render::setTextMetrics(nullptr);
}

void HeadlessBackend::screenshot(const render::DrawList& world, const render::DrawList& ui,
                                 const std::string& path) {
    if (!canvas_)
        canvas_ = std::make_unique<SoftwareCanvas>(static_cast<int>(size_.x),
                                                   static_cast<int>(size_.y), fonts_.get());
    canvas_->render(world, ui);
    canvas_->savePng(path);
}

std::size_t HeadlessBackend::textureCount() const {
    return canvas_ ? canvas_->renderer().textureCount() : 0;
}

void HeadlessBackend::dropTextures() {
    if (canvas_) canvas_->renderer().dropTextures();
}

}  // namespace backends
