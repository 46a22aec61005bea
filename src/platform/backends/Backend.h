#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/input/InputEvent.h"
#include "platform/render/DrawList.h"

namespace backends {

// What the app's main loop needs from the machine: input, the picture, screenshots.
// One frame: pollEvents -> run the engine -> (if presentsFrames) build the lists, drawFrame,
// present.
class Backend {
public:
    virtual ~Backend() = default;

    // Appends the input that arrived since the last call.
    virtual void pollEvents(std::vector<input::InputEvent>& out) = 0;
    // Pixels of the picture the lists are drawn for (the window's drawable size, which a
    // high-density display makes larger than the window).
    virtual engine::Vec2 outputSize() const = 0;
    // False when nothing is shown (headless): building draw lists every frame can be skipped.
    virtual bool presentsFrames() const = 0;
    // The world first, the UI over it.
    virtual void drawFrame(const render::DrawList& world, const render::DrawList& ui) = 0;
    virtual void present() = 0;
    // Draws the lists with the software renderer at outputSize() and writes a PNG file.
    // Throws engine::Error naming the file when it cannot be written.
    virtual void screenshot(const render::DrawList& world, const render::DrawList& ui,
                            const std::string& path) = 0;

    // Textures held (rasterised art and text runs, the screenshots' included).
    virtual std::size_t textureCount() const = 0;
    // Frees every texture; what is drawn next is made again. Between frames only (a scene
    // load is the moment: the old scene's art is not wanted in the new one).
    virtual void dropTextures() = 0;

    // Tells the person at the screen something that stops the game, in a box of the system's
    // own that waits for them (nothing without a screen).
    virtual void showError(const std::string& /*title*/, const std::string& /*text*/) {}
};

}  // namespace backends
