/*
 * Runs the SDL window backend against a chosen SDL video driver, so no real display is needed. One
 * test forces a driver that does not exist and checks the error; the other uses SDL's dummy driver
 * and takes one backend through input, fullscreen, drawing and a screenshot. VideoDriver has to be
 * created before the backend, since SDL looks at the variable when its video part starts.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include "platform/backends/PixelHelpers.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/base/Error.h"

namespace {

const backends::WindowOptions kWindow{.width = 1334, .height = 750};

// Runs with SDL's video driver forced for the test, restoring the environment afterwards.
class VideoDriver {
public:
    explicit VideoDriver(const char* name) {
        // The old value is copied before setenv(), which may invalidate the pointer from getenv().
        // had_ tells a variable that was unset from one that was set but empty.
        if (const char* old = std::getenv("SDL_VIDEODRIVER")) saved_ = old, had_ = true;
        setenv("SDL_VIDEODRIVER", name, 1);
    }
    ~VideoDriver() {
        if (had_)
            setenv("SDL_VIDEODRIVER", saved_.c_str(), 1);
        else
            unsetenv("SDL_VIDEODRIVER");
    }

private:
    std::string saved_;
    bool had_ = false;
};

TEST(SdlBackendTest, WithoutADisplayTheErrorSuggestsHeadless) {
    VideoDriver driver("no-such-display");
    try {
        backends::SdlBackend backend(kWindow);
        FAIL() << "a window opened";
    } catch (const engine::Error& e) {
        EXPECT_STREQ(e.what(), "no display available; try --headless");
    }
}

TEST(SdlBackendTest, OpensAWindowThatDrawsTranslatesInputAndTakesScreenshots) {
    VideoDriver driver("dummy");
    backends::SdlBackend backend(kWindow);
    engine::Vec2 size = backend.outputSize();
    EXPECT_GT(size.x, size.y);  // landscape, fitted to the (pretend) display
    EXPECT_NEAR(size.x / size.y, 1334.0f / 750.0f, 0.01f);

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_a;
    // SDL copies the event into its queue, so the same struct can be changed and pushed again.
    SDL_PushEvent(&e);
    e.key.keysym.sym = SDLK_F11;  // the window's own switch
    SDL_PushEvent(&e);
    std::vector<input::InputEvent> events;
    backend.pollEvents(events);
    // Two keys were pushed but one event comes out: the backend acts on F11 itself and does not
    // pass it on.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, "A");
    EXPECT_TRUE(backend.fullscreen());
    // Fullscreen may have changed the output size, so it is read again before it sizes the
    // background and is compared with the screenshot.
    size = backend.outputSize();

    render::DrawList world;
    render::DrawCommand& bg = world.add(render::DrawKind::Rect);
    bg.rect = {0, 0, size.x, size.y};
    bg.color = {0, 0, 1, 1};
    backend.drawFrame(world, {});
    backend.present();

    testsupport::TempDir dir;
    std::string path = dir.file("window.png");
    backend.screenshot(world, {}, path);
    testsupport::Picture shot(path);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.width(), static_cast<int>(size.x));
    EXPECT_TRUE(shot.at(5, 5).near({0, 0, 255, 255}));
}

}  // namespace
