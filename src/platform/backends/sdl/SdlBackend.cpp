/*
 * Opens the game's window with an SDL renderer, turns SDL events into input events, and draws the
 * world and ui lists. The constructor builds libraries, window, renderer and fonts in that order,
 * each step needing earlier ones, and the destructor takes them down so that users go before what
 * they use. In a frame, drawFrame() decides through unchanged_ whether to draw at all, and
 * present() follows that decision, so it belongs after drawFrame(). Events that spoil the shown
 * picture make shown_ forget it, which forces the next frame to be drawn. Screenshots bypass the
 * window and use a software canvas with the same fonts.
 */
#include "platform/backends/sdl/SdlBackend.h"

#include <string>

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/backends/sdl/FontLibrary.h"
#include "platform/backends/sdl/SdlRenderer.h"
#include "platform/backends/sdl/SoftwareCanvas.h"
#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/target/Target.h"

namespace backends {
namespace {

constexpr const char* kNoDisplay = "no display available; try --headless";

// SDL_Init of the video part fails on a machine without a display: report it as such.
SdlLibraries startVideo() {
    try {
        return SdlLibraries(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    } catch (const engine::Error&) {
        throw engine::Error(kNoDisplay);
    }
}

// SDL also falls back to video drivers that show nothing; unless one of those was asked for by
// name (SDL_VIDEODRIVER, as the tests do), that means there is no display either.
bool showsNothing() {
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    // Driver "dummy" with SDL_VIDEODRIVER unset counts as no display; with the variable set it is
    // accepted.
    return (name == "offscreen" || name == "dummy") && !SDL_getenv("SDL_VIDEODRIVER");
}

}  // namespace

SdlBackend::SdlBackend(const WindowOptions& options) : libraries_(startVideo()) {
    if (showsNothing()) throw engine::Error(kNoDisplay);
    int w = std::max(1, options.width), h = std::max(1, options.height);
    SDL_Rect usable{};
    // If the display's bounds are unknown, the window keeps the size asked for.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // One factor for both sides keeps the shape, and the 1.0 keeps the window from growing.
        // Asking 1920 x 1080 with 1600 x 900 usable gives about 0.767, hence 1472 x 828.
        float fit = std::min({1.0f, 0.92f * static_cast<float>(usable.w) / static_cast<float>(w),
                              0.92f * static_cast<float>(usable.h) / static_cast<float>(h)});
        w = static_cast<int>(std::lround(static_cast<float>(w) * fit));
        h = static_cast<int>(std::lround(static_cast<float>(h) * fit));
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) throw engine::Error(kNoDisplay);
    SDL_SetWindowMinimumSize(window_, 320, 180);

    Uint32 rflags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, rflags);
    // The second try drops both acceleration and vsync, so a machine without a usable GPU driver
    // still gets a picture.
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        // The reason is copied first, because SDL_DestroyWindow may change SDL's error text. The
        // destructor does not run when a constructor throws, so the window is closed by hand;
        // libraries_ is already built and cleans up by itself.
        std::string why = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw engine::Error("the window has no renderer: " + why);
    }
    // May be null; the renderer accepts that and leaves texts out.
    fonts_ = FontLibrary::open(options.fontPath);
    if (fonts_) render::setTextMetrics(fonts_.get());
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, fonts_.get());

    keepsPicture_ = target::keepsLastPicture();
    // Gamepads already plugged in announce themselves with SDL_CONTROLLERDEVICEADDED too.
    refreshSizes();
}

SdlBackend::~SdlBackend() {
    // The canvas and the renderer hold pointers to the fonts, and the renderer's textures belong
    // to sdlRenderer_, so both go first. The global text metrics are unset before the fonts they
    // point to are freed. libraries_ is the first member and so is destroyed last, after this
    // body.
    canvas_.reset();
    renderer_.reset();
    if (fonts_) render::setTextMetrics(nullptr);
    fonts_.reset();
    for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
    SDL_DestroyRenderer(sdlRenderer_);
    SDL_DestroyWindow(window_);
}

// Passes on both sizes because they differ on high-density displays: a window of 1280 x 720 units
// may have 2560 x 1440 pixels.
void SdlBackend::refreshSizes() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    translator_.setWindowSize({static_cast<float>(ww), static_cast<float>(wh)},
                              {static_cast<float>(pw), static_cast<float>(ph)});
}

void SdlBackend::pollEvents(std::vector<input::InputEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED)
                    refreshSizes();
                break;
            // The textures are lost with the device, so the caches are emptied as well as the
            // picture forgotten.
            case SDL_RENDER_DEVICE_RESET:
                renderer_->dropTextures();
                shown_.forget();
                break;
            case SDL_RENDER_TARGETS_RESET:
                shown_.forget();
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // Here cdevice.which is a device index, which SDL_GameControllerOpen expects; in
                // the removal event it is an instance id, hence the different lookup there.
                if (SDL_IsGameController(e.cdevice.which))
                    if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which))
                        controllers_.push_back(c);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                for (auto it = controllers_.begin(); it != controllers_.end(); ++it) {
                    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) ==
                        e.cdevice.which) {
                        SDL_GameControllerClose(*it);
                        // erase() invalidates the iterator, so the loop is left at once.
                        controllers_.erase(it);
                        break;
                    }
                }
                break;
            default:
                break;
        }
        // The toggling key press is consumed and does not reach the game. Repeats of a held key do
        // not toggle again; they go on to the translator.
        if (EventTranslator::isFullscreenToggle(e) && !e.key.repeat) {
            setFullscreen(!fullscreen());
            continue;
        }
        translator_.translate(e, out);
    }
}

engine::Vec2 SdlBackend::outputSize() const {
    return renderer_->outputSize();
}

void SdlBackend::drawFrame(const render::DrawList& world, const render::DrawList& ui) {
    // Where the picture is not kept, shown_ is not even asked and the frame is drawn.
    unchanged_ = keepsPicture_ && !shown_.changed(world, ui, outputSize());
    if (unchanged_) return;
    // This clear also lets the renderer turn a world background that covers everything into a
    // plain clear.
    renderer_->clear({0, 0, 0, 1});
    renderer_->draw(world);
    renderer_->draw(ui);
}

void SdlBackend::present() {
    if (unchanged_) return;
    SDL_RenderPresent(sdlRenderer_);
}

void SdlBackend::screenshot(const render::DrawList& world, const render::DrawList& ui,
                            const std::string& path) {
    engine::Vec2 size = outputSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // The canvas is kept between screenshots and rebuilt when the output size has changed.
    if (!canvas_ || canvas_->width() != w || canvas_->height() != h)
        canvas_ = std::make_unique<SoftwareCanvas>(w, h, fonts_.get());
    canvas_->render(world, ui);
    canvas_->savePng(path);
}

void SdlBackend::setFullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Refreshed right away, so input is mapped with the new sizes without waiting for a resize
    // event.
    refreshSizes();
}

bool SdlBackend::fullscreen() const {
    // The desktop flag includes the plain fullscreen bit, so either kind of fullscreen gives true.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::size_t SdlBackend::textureCount() const {
    return renderer_->textureCount() + (canvas_ ? canvas_->renderer().textureCount() : 0);
}

void SdlBackend::dropTextures() {
    renderer_->dropTextures();
    // The canvas has a renderer with caches of its own, which are separate from the window's.
    if (canvas_) canvas_->renderer().dropTextures();
}

void SdlBackend::showError(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), window_);
}

}  // namespace backends
