#pragma once

#include <memory>
#include <string>

#include "platform/backends/Backend.h"
#include "platform/backends/sdl/SdlLibraries.h"

namespace backends {

class FontLibrary;
class SoftwareCanvas;

// No window, no display, no input of its own (scripts and the bot feed the game directly).
// The picture has the size it is given (the game's design size) and is only drawn for screenshots,
// by the software renderer with the same drawing code as the window. Text metrics come from the
// real font, so layout is the same as in a window.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(engine::Vec2 size, const std::string& fontPath = {});
    ~HeadlessBackend() override;

    void pollEvents(std::vector<input::InputEvent>& /*out*/) override {}
    engine::Vec2 outputSize() const override { return size_; }
    bool presentsFrames() const override { return false; }
    void drawFrame(const render::DrawList& /*world*/, const render::DrawList& /*ui*/) override {}
    void present() override {}
    void screenshot(const render::DrawList& world, const render::DrawList& ui,
                    const std::string& path) override;
    std::size_t textureCount() const override;
    void dropTextures() override;

    bool hasFont() const { return fonts_ != nullptr; }
    // The canvas of the last screenshot (null before the first), for reading pixels back.
    SoftwareCanvas* canvas() const { return canvas_.get(); }

private:
    SdlLibraries libraries_;
    engine::Vec2 size_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SoftwareCanvas> canvas_;
};

}  // namespace backends
