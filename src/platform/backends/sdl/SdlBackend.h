#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backends/Backend.h"
#include "platform/backends/sdl/EventTranslator.h"
#include "platform/backends/sdl/SdlLibraries.h"
#include "platform/render/PictureCheck.h"

struct SDL_Window;
struct SDL_Renderer;
typedef struct _SDL_GameController SDL_GameController;

namespace backends {

class FontLibrary;
class SdlRenderer;
class SoftwareCanvas;

struct WindowOptions {
    std::string title = "Survivor";
    // The size asked for (the game's design size; required), shrunk to fit a smaller display,
    // keeping its shape.
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    bool vsync = true;
    std::string fontPath;  // empty: SURVIVOR_FONT or the system's CJK sans-serif
};

// The game in a resizable, high-density aware window, drawn by SDL's renderer (the GPU when
// there is one). F11 or Alt+Enter switches fullscreen. Mouse, touch, keys, the first gamepad's
// left stick, focus changes and quit come out as input events.
class SdlBackend : public Backend {
public:
    // Throws engine::Error "no display available; try --headless" when no window can be opened.
    explicit SdlBackend(const WindowOptions& options);
    ~SdlBackend() override;

    void pollEvents(std::vector<input::InputEvent>& out) override;
    engine::Vec2 outputSize() const override;
    bool presentsFrames() const override { return true; }
    void drawFrame(const render::DrawList& world, const render::DrawList& ui) override;
    void present() override;
    void screenshot(const render::DrawList& world, const render::DrawList& ui,
                    const std::string& path) override;
    std::size_t textureCount() const override;
    void dropTextures() override;
    void showError(const std::string& title, const std::string& text) override;

    void setFullscreen(bool on);
    bool fullscreen() const;
    SDL_Window* window() const { return window_; }

private:
    void refreshSizes();

    SdlLibraries libraries_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SoftwareCanvas> canvas_;  // for screenshots, made on first use
    std::vector<SDL_GameController*> controllers_;
    EventTranslator translator_;
    // Where the picture shown stays until the next (target::keepsLastPicture), a frame that
    // would draw it again draws and presents nothing.
    bool keepsPicture_ = false;
    render::PictureCheck shown_;
    bool unchanged_ = false;  // this frame's lists draw the picture shown
};

}  // namespace backends
