#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backends/PixelHelpers.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/sdl/SoftwareCanvas.h"
#include "platform/base/Error.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/WorldPass.h"

namespace {

using testsupport::Rgba;

const Rgba kRed{255, 0, 0, 255};
const Rgba kWhite{255, 255, 255, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlack{0, 0, 0, 255};

// A scene rendered through the world pass and the headless backend into a PNG, read back.
class ScreenshotTest : public testsupport::RenderTest {
protected:
    ScreenshotTest() {
        engine::Camera* cam = camera();
        // An opaque black background makes every spot that nothing covers read as kBlack, which
        // the tests use to show that something was not drawn.
        cam->setBackgroundColor({0, 0, 0, 1});
    }
    // Writes the screenshot and reads it back.
    const testsupport::Picture& shoot(const render::DrawList& ui = {}) {
        render::DrawList world;
        engine::renderWorld(world);
        std::string path = dir_.file("shot.png");
        backend_.screenshot(world, ui, path);
        // This frees the picture of the previous call, so a reference returned by an earlier
        // shoot() must not be read after a new one. The file is overwritten as well, since its
        // name stays the same.
        shot_ = std::make_unique<testsupport::Picture>(path);
        return *shot_;
    }
    // A 2 x 2 unit sprite at the origin: 150 x 150 px around the middle (667, 375).
    engine::SpriteRenderer* square(const std::string& art) {
        auto* s = sprite("s", art)->getComponent<engine::SpriteRenderer>();
        s->setSize({2, 2});
        return s;
    }

    testsupport::TempDir dir_;
    backends::HeadlessBackend backend_{testsupport::kDesignSize};
    std::unique_ptr<testsupport::Picture> shot_;
};

TEST_F(ScreenshotTest, WritesAFullSizePngShowingTheSprite) {
    square("art/red_square.svg");
    const testsupport::Picture& s = shoot();
    // width() and at() dereference the loaded surface, so the test has to stop here when the PNG
    // could not be read.
    ASSERT_TRUE(s.ok()) << IMG_GetError();
    EXPECT_EQ(s.width(), 1334);
    EXPECT_EQ(s.height(), 750);
    // The square spans x 592 to 742 and y 300 to 450. So (600, 310) is 8 and 10 px inside its top
    // left corner, while (580, 375) is 12 px left of its edge.
    EXPECT_TRUE(s.at(667, 375).near(kRed));
    EXPECT_TRUE(s.at(600, 310).near(kRed));  // inside, near the corner
    EXPECT_TRUE(s.at(580, 375).near(kBlack));
    EXPECT_TRUE(s.at(10, 10).near(kBlack));
}

TEST_F(ScreenshotTest, HitFlashDrawsTheSpriteWhite) {
    engine::SpriteRenderer* s = square("art/red_square.svg");
    s->material().SetInt("_BeAttack", 1);
    EXPECT_TRUE(shoot().at(667, 375).near(kWhite));
    s->material().SetInt("_BeAttack", 0);
    EXPECT_TRUE(shoot().at(667, 375).near(kRed));
    // With the flash switched off a hit sprite keeps its colours; its material still says hit.
    engine::RenderWorld::current().setHitFlash(false);
    s->material().SetInt("_BeAttack", 1);
    EXPECT_TRUE(shoot().at(667, 375).near(kRed));
    // The material value has stayed at 1 since the switch went off, so turning the flash on again
    // is enough to make the sprite white. This also puts the shared render world back as the test
    // found it.
    engine::RenderWorld::current().setHitFlash(true);
    EXPECT_TRUE(shoot().at(667, 375).near(kWhite));
}

TEST_F(ScreenshotTest, NegativeScaleMirrorsTheArt) {
    // The art is green on its left half only.
    engine::SpriteRenderer* s = square("art/left_half_green.svg");
    // The two samples lie 37 and 38 px either side of the middle at x = 667, one in each half of
    // the art. They must swap colours once the x scale is negative. Both reads of this picture
    // come before the next shoot(), which frees it.
    const testsupport::Picture& before = shoot();
    EXPECT_TRUE(before.at(630, 375).near(kGreen));
    EXPECT_TRUE(before.at(705, 375).near(kBlack));
    s->transform().setLocalScale({-1, 1, 1});
    const testsupport::Picture& after = shoot();
    EXPECT_TRUE(after.at(630, 375).near(kBlack));
    EXPECT_TRUE(after.at(705, 375).near(kGreen));
}

TEST_F(ScreenshotTest, RotationTurnsTheArt) {
    // Turned a quarter counter-clockwise, the green left half ends up at the bottom.
    engine::SpriteRenderer* s = square("art/left_half_green.svg");
    // Picture rows count downwards, so y = 410 lies 35 px below the middle and y = 340 lies 35 px
    // above it. A clockwise turn would swap the two results.
    s->transform().setRotation(90);
    const testsupport::Picture& shot = shoot();
    EXPECT_TRUE(shot.at(667, 410).near(kGreen));
    EXPECT_TRUE(shot.at(667, 340).near(kBlack));
}

TEST_F(ScreenshotTest, TintAndPngArt) {
    engine::SpriteRenderer* s = square("art/cyan_4x4.png");
    EXPECT_TRUE(shoot().at(667, 375).near({0, 255, 255, 255}));
    s->setColor({1, 0, 1, 1});  // cyan times magenta leaves blue
    EXPECT_TRUE(shoot().at(667, 375).near({0, 0, 255, 255}));
}

// Draws one shape per case and samples a point that must be red and one that must stay black. For
// the round rect with radius 40, the corner arc is centred on (140, 140); (101, 101) is about 55
// px from there, so it falls outside the rounding. The clipped case cuts the rect at x = 200,
// which keeps (150, 200) and removes (250, 200).
TEST_F(ScreenshotTest, DrawsShapesAndHonoursClipRects) {
    struct Case {
        const char* name;
        render::DrawKind kind;
        bool clipped;
        int insideX, insideY;    // must show the colour
        int outsideX, outsideY;  // must not
    };
    // Each shape covers (100, 100) - (300, 300).
    const Case cases[] = {
        {"rect", render::DrawKind::Rect, false, 105, 105, 95, 200},
        {"circle", render::DrawKind::Circle, false, 200, 200, 110,
         110},  // the corner lies outside the circle
        {"round rect", render::DrawKind::RoundRect, false, 200, 105, 101, 101},
        {"clipped rect", render::DrawKind::Rect, true, 150, 200, 250, 200},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh list per case keeps the shapes of earlier cases out of the picture.
        render::DrawList ui;
        render::DrawCommand& c = ui.add(k.kind);
        c.rect = {100, 100, 200, 200};
        c.color = {1, 0, 0, 1};
        c.radius = 40;
        if (k.clipped) {
            c.clipped = true;
            c.clip = {0, 0, 200, 750};
        }
        const testsupport::Picture& s = shoot(ui);
        EXPECT_TRUE(s.at(k.insideX, k.insideY).near(kRed));
        EXPECT_TRUE(s.at(k.outsideX, k.outsideY).near(kBlack));
    }
}

TEST_F(ScreenshotTest, OutlinesAndLines) {
    render::DrawList ui;
    render::DrawCommand& box = ui.add(render::DrawKind::Rect);
    box.rect = {100, 100, 200, 200};
    // With a fully transparent fill the inside must keep the black background, which the sample at
    // (200, 200) checks.
    box.color = {0, 0, 0, 0};  // outline only
    box.lineWidth = 6;
    box.lineColor = {0, 1, 0, 1};
    render::DrawCommand& line = ui.add(render::DrawKind::Line);
    line.rect = {400, 100, 0, 0};
    line.lineEnd = {600, 100};
    line.lineWidth = 4;
    line.color = {1, 1, 1, 1};
    const testsupport::Picture& s = shoot(ui);
    // The box's left edge is at x = 100 and its outline is 6 px wide, so x = 102 is covered
    // whether the stroke is centred on the edge or drawn inwards. The 4 px line at y = 100 must
    // not reach y = 106.
    EXPECT_TRUE(s.at(102, 200).near(kGreen));
    EXPECT_TRUE(s.at(200, 200).near(kBlack));
    EXPECT_TRUE(s.at(500, 100).near(kWhite));
    EXPECT_TRUE(s.at(500, 106).near(kBlack));
}

TEST_F(ScreenshotTest, TextShowsItsGlyphsAndOutline) {
    if (!backend_.hasFont()) GTEST_SKIP() << "no font on this machine";
    render::DrawList ui;
    render::DrawCommand& t = ui.add(render::DrawKind::Text);
    t.rect = {100, 100, 400, 100};
    t.text = "123 伤害";
    t.fontSize = 48;
    t.color = {1, 1, 1, 1};
    t.outlineWidth = 3;
    t.outlineColor = {1, 0, 0, 1};
    const testsupport::Picture& s = shoot(ui);
    // The box holds 40000 pixels and the glyphs must change more than 500 of them. The bound is
    // loose because the exact shapes depend on the font found on the machine.
    EXPECT_GT(s.countDifferent(100, 100, 400, 100, kBlack), 500);
    // Nothing spills beyond the outlined text's box.
    EXPECT_EQ(s.countDifferent(0, 200, 1334, 550, kBlack), 0);
    int red = 0, white = 0;
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 500; ++x) {
            Rgba p = s.at(x, y);
            // The wider tolerance of 40 also admits slightly blended edge pixels. No pixel can
            // count as both colours, since red and white are 255 apart in green and blue.
            red += p.near(kRed, 40);
            white += p.near(kWhite, 40);
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(white, 50);
}

TEST_F(ScreenshotTest, TextIsPlacedByItsAlignment) {
    if (!backend_.hasFont()) GTEST_SKIP() << "no font on this machine";
    render::DrawList ui;
    render::DrawCommand& t = ui.add(render::DrawKind::Text);
    t.rect = {0, 0, 1334, 750};
    t.text = "Lv.1";
    t.fontSize = 40;
    t.color = {1, 1, 1, 1};
    // The text's box is the whole screen, so aligning both axes to the end must put the text in
    // the bottom right corner. The checks want ink in the last 200 x 100 px and none in the top
    // left 1000 x 600.
    t.alignX = render::Align::End;
    t.alignY = render::Align::End;
    const testsupport::Picture& s = shoot(ui);
    EXPECT_GT(s.countDifferent(1134, 650, 200, 100, kBlack), 50);
    EXPECT_EQ(s.countDifferent(0, 0, 1000, 600, kBlack), 0);
}

TEST_F(ScreenshotTest, MissingArtIsSkippedWithOneWarning) {
    testsupport::LogCapture log;
    square("art/nowhere.svg");
    // The first shot is taken just to meet the missing image once. The second meets it again, so a
    // count of 1 shows that the warning is not repeated for each frame.
    shoot();
    EXPECT_TRUE(shoot().at(667, 375).near(kBlack));
    EXPECT_EQ(log.count("image 'art/nowhere.svg' not found"), 1);
}

TEST_F(ScreenshotTest, UnwritablePathIsAnErrorNamingTheFile) {
    square("art/red_square.svg");
    render::DrawList world;
    engine::renderWorld(world);
    try {
        backend_.screenshot(world, {}, "/nonexistent-folder/shot.png");
        FAIL() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent-folder/shot.png"), std::string::npos)
            << e.what();
    }
}

// A disk that fills up part way: the process may not write files past a few kilobytes.
class FileSizeLimit {
public:
    // The limit holds for the whole process, not just for one file, so the object should live no
    // longer than the call under test. The signal is ignored before the limit drops, because its
    // default action would end the test process.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead
        rlimit limit = saved_;
        // Lowering the soft limit alone leaves the hard limit in place, so the destructor can
        // raise the soft one again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the old handler returns, so no write can hit the limit while the
    // signal could still end the process.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(ScreenshotTest, AFailedWriteIsAnErrorAndLeavesNoPartialFile) {
    square("art/red_square.svg");
    render::DrawList world;
    engine::renderWorld(world);

    // Each write to this device fails as if the disk were full. The backend must report that, yet
    // must not delete the path as it would a partial file, because it is not a regular file.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_THROW(backend_.screenshot(world, {}, "/dev/full"), engine::Error);
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full")) << "the device is left alone";
    }

    const std::string path = dir_.file("full-disk.png");
    try {
        // Leaving the try block, by exception or not, destroys this object first, so the checks in
        // the catch block and the later shot run with the normal limit.
        FileSizeLimit limit(2048);
        backend_.screenshot(world, {}, path);
        ADD_FAILURE() << "a PNG cut at 2 KiB was accepted";
    } catch (const engine::Error& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << "the partial file is removed";

    // The same path is used again to show that the failed attempt leaves nothing behind that would
    // stop a later screenshot.
    backend_.screenshot(world, {}, path);
    EXPECT_TRUE(testsupport::Picture(path).ok()) << "and a later shot is whole";
}

// Sprites of different art in any order, the background and plain shapes between them share
// the atlas: one call, once the atlas has its page (the first frame's background, drawn before
// any art was, goes alone).
TEST_F(ScreenshotTest, SpritesOfAnyArtAndShapesGoOutInOneBatch) {
    const char* arts[] = {"art/red_square.svg", "art/tall_blue.svg", "art/left_half_green.svg",
                          "art/dark_dot.svg", "art/cyan_4x4.png"};
    for (int i = 0; i < 100; ++i)
        sprite("s", arts[i % 5],
               {static_cast<float>(i % 10) - 5, static_cast<float>(i / 10) - 5, 0});
    render::DrawList world;
    engine::renderWorld(world);
    for (int i = 0; i < 10; ++i) {
        render::DrawCommand& dot =
            world.add(i % 2 ? render::DrawKind::Circle : render::DrawKind::Line);
        dot.rect = {10.0f * static_cast<float>(i), 20, 8, 8};
        dot.lineEnd = {10.0f * static_cast<float>(i) + 5, 30};
        dot.color = {1, 1, 0, 1};
    }
    backends::SoftwareCanvas canvas(1334, 750, nullptr);
    canvas.render(world, {});
    EXPECT_EQ(canvas.renderer().geometryCalls(), 0);  // the UI list, drawn last, was empty
    canvas.renderer().draw(world);
    EXPECT_EQ(canvas.renderer().geometryCalls(), 1);
}

}  // namespace

namespace {

// The world's background over a fresh picture is drawn as a clear in its colour (one blended
// fill of the whole picture fewer); a background that lets the clear show through, or that does
// not cover the picture, is drawn as a shape. The pixels are the same either way.
TEST(SdlRendererTest, AnOpaqueBackgroundOverAFreshPictureIsAClear) {
    struct Case {
        const char* name;
        render::Rect rect;
        engine::Color color;
        int calls;                 // SDL_RenderGeometry calls drawing the list
        testsupport::Rgba corner;  // the top-left pixel (the clear is black)
        testsupport::Rgba middle;
    };
    const Case cases[] = {
        {"opaque, whole picture",
         {0, 0, 64, 48},
         {0.2f, 0.4f, 0.6f, 1},
         0,
         {51, 102, 153},
         {51, 102, 153}},
        {"half transparent", {0, 0, 64, 48}, {1, 1, 1, 0.5f}, 1, {128, 128, 128}, {128, 128, 128}},
        {"part of the picture",
         {8, 0, 56, 48},
         {0.2f, 0.4f, 0.6f, 1},
         1,
         {0, 0, 0},
         {51, 102, 153}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backends::SoftwareCanvas canvas(64, 48, nullptr);
        render::DrawList world;
        render::DrawCommand& bg = world.add(render::DrawKind::Rect);
        bg.rect = c.rect;
        bg.color = c.color;
        canvas.renderer().clear({0, 0, 0, 1});
        canvas.renderer().draw(world);
        EXPECT_EQ(canvas.renderer().geometryCalls(), c.calls);
        canvas.render(world, {});
        testsupport::Picture picture(canvas.surface());
        EXPECT_TRUE(picture.at(0, 0).near(c.corner, 2));
        EXPECT_TRUE(picture.at(40, 30).near(c.middle, 2));
    }
}

}  // namespace
