#include <gtest/gtest.h>

#include "platform/base/Error.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/WorldPoint.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// A real orthographic camera drawing into an output of some size, and the UI root scaled to
// the same output.
class WorldPointTest : public testsupport::RenderTest {
protected:
    void output(Vec2 pixels) {
        engine::RenderWorld::current().setOutputSize(pixels);
        root_.setOutputSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    }
    ui::GRoot root_;
};

// Screens of other shapes get a root wider or taller than the design; the camera's centre is
// the root's middle on every one, and a world unit is (output height / 2 half-heights) pixels,
// divided by the content scale.
TEST_F(WorldPointTest, TheCameraCentreIsTheMiddleAndWorldUpIsScreenUp) {
    root_.SetContentScaleFactor(1334, 750);
    struct Case {
        const char* screen;
        Vec2 output;
    };
    const Case cases[] = {
        {"design", {1334, 750}},
        {"twice the design", {2668, 1500}},
        {"wider, 19.5:9", {2340, 1080}},
        {"taller, 4:3", {2048, 1536}},
    };
    engine::Camera* cam = camera({2, 1, -10}, 5);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.screen);
        output(k.output);
        const float unit = k.output.y / 10 / root_.contentScaleFactor();  // root units per metre
        Vec2 middle = ui::worldToRoot(*cam, {2, 1, 0}, root_);
        EXPECT_NEAR(middle.x, root_.width() / 2, 1e-3f);
        EXPECT_NEAR(middle.y, root_.height() / 2, 1e-3f);

        Vec2 right = ui::worldToRoot(*cam, {3, 1, 0}, root_);
        EXPECT_NEAR(right.x - middle.x, unit, 1e-3f);
        EXPECT_NEAR(right.y, middle.y, 1e-3f);

        Vec2 above = ui::worldToRoot(*cam, {2, 2.5f, 0}, root_);
        EXPECT_NEAR(above.x, middle.x, 1e-3f);
        EXPECT_NEAR(above.y - middle.y, -1.5f * unit, 1e-3f);  // up on screen: smaller y

        // What the UI draws there lands on the pixel where the sprite of that point is drawn.
        Vec2 pixel = root_.pixelTransform().apply(above);
        Vec2 drawn = cam->worldToScreenPoint({2, 2.5f, 0});
        EXPECT_NEAR(pixel.x, drawn.x, 1e-2f);
        EXPECT_NEAR(pixel.y, drawn.y, 1e-2f);
    }
}

TEST_F(WorldPointTest, LocalPointsFollowAMovedAndScaledComponent) {
    output({1920, 1080});
    camera({0, 0, -10}, 5);
    auto* hud = root_.AddChild(std::make_unique<ui::GComponent>())->asCom();
    hud->SetXY(100, 40);
    hud->SetScale(2, 2);
    Vec3 enemy{-3, 2, 0};
    Vec2 local = ui::worldToLocal(enemy, *hud);
    Vec2 back = hud->LocalToRoot(local);
    Vec2 direct = ui::worldToRoot(enemy);
    EXPECT_NEAR(back.x, direct.x, 1e-3f);
    EXPECT_NEAR(back.y, direct.y, 1e-3f);
    EXPECT_NEAR(local.x, (direct.x - 100) / 2, 1e-3f);
}

TEST_F(WorldPointTest, WithoutACameraItSaysSo) {
    try {
        ui::worldToRoot({0, 0, 0});
        FAIL() << "no error";
    } catch (const engine::Error& e) {
        EXPECT_NE(std::string(e.what()).find("no enabled camera"), std::string::npos);
    }
}

}  // namespace
