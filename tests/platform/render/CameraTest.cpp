/*
 * Checks how the camera maps world units to output pixels and back, and which camera counts as the
 * main one. The tests make a camera through the fixture, then change the output size of the
 * current RenderWorld or the camera's transform, and compare the converted points. The camera's
 * position falls on the middle of the output, and half its height in world units reaches the top
 * and bottom edges.
 */
#include <gtest/gtest.h>

#include "platform/render/RenderFixture.h"
#include "platform/render/RenderWorld.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class CameraTest : public testsupport::RenderTest {};

TEST_F(CameraTest, AspectComesFromTheOutput) {
    engine::Camera* cam = camera();
    EXPECT_FLOAT_EQ(cam->aspect(), 1334.0f / 750.0f);
    // The aspect is read again from the same camera, so a ratio stored when the camera was made
    // would fail here.
    engine::RenderWorld::current().setOutputSize({1000, 1000});
    EXPECT_FLOAT_EQ(cam->aspect(), 1);
}

TEST_F(CameraTest, WorldAndScreenPointsRoundTrip) {
    struct Case {
        Vec3 cameraAt;
        float halfHeight;
        Vec2 output;
    };
    const Case cases[] = {
        {{0, 0, -10}, 5, {1334, 750}},
        {{12.5f, -3, -10}, 5, {1334, 750}},
        {{-4, 7, -10}, 2.5f, {2560, 1440}},
    };
    const Vec3 points[] = {{0, 0, 0}, {3.25f, -1.5f, 0}, {-100, 42, 0}};
    for (const Case& k : cases) {
        engine::RenderWorld::current().setOutputSize(k.output);
        engine::Camera* cam = camera(k.cameraAt, k.halfHeight);
        for (Vec3 p : points) {
            // Only x and y are compared, since a screen point carries no depth to bring z back
            // from.
            Vec3 back = cam->screenToWorldPoint(cam->worldToScreenPoint(p));
            EXPECT_NEAR(back.x, p.x, 1e-3f);
            EXPECT_NEAR(back.y, p.y, 1e-3f);
        }
        // The camera's own position is the middle of the output.
        Vec2 middle = cam->worldToScreenPoint(k.cameraAt);
        EXPECT_FLOAT_EQ(middle.x, k.output.x / 2);
        EXPECT_FLOAT_EQ(middle.y, k.output.y / 2);
        // This camera has to go before the next case makes its own, which carries the same tag.
        engine::GameObject::Destroy(&cam->gameObject());
        frames(1);
    }
}

TEST_F(CameraTest, ScreenYGoesDownAsWorldYGoesUp) {
    engine::Camera* cam = camera({0, 0, -10}, 5);
    Vec2 top = cam->worldToScreenPoint({0, 5, 0});
    // Half the visible width is half-height times aspect: 5 * 1334 / 750 is about 8.89 units, so
    // this is the bottom right corner.
    Vec2 bottomRight = cam->worldToScreenPoint({5 * 1334.0f / 750.0f, -5, 0});
    EXPECT_NEAR(top.y, 0, 1e-3f);
    EXPECT_NEAR(bottomRight.x, 1334, 1e-2f);
    EXPECT_NEAR(bottomRight.y, 750, 1e-3f);
}

TEST_F(CameraTest, FollowsItsObject) {
    engine::Camera* cam = camera();
    // (667, 375) is the middle of a 1334 by 750 output, so it maps to the camera's own x and y.
    Vec3 before = cam->screenToWorldPoint({667, 375});
    cam->transform().setPosition({4, -2, -10});
    Vec3 after = cam->screenToWorldPoint({667, 375});
    EXPECT_FLOAT_EQ(before.x, 0);
    EXPECT_FLOAT_EQ(after.x, 4);
    EXPECT_FLOAT_EQ(after.y, -2);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAmongEnabledOnes) {
    EXPECT_EQ(engine::Camera::main(), nullptr);
    engine::GameObject* other = engine::GameObject::Create("Other");
    auto* first = other->addComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), first);
    engine::Camera* tagged = camera();
    EXPECT_EQ(engine::Camera::main(), tagged);
    // An inactive object takes its camera out of the choice, tag or not, and the untagged one is
    // main again.
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(engine::Camera::main(), first);
}

TEST_F(CameraTest, ReadsItsTemplateFields) {
    engine::GameObject* o = instantiate(R"({"name": "Cam", "components": [
        {"type": "Camera", "orthographicSize": 6.5, "backgroundColor": [0.5, 0.25, 0, 1]}]})");
    auto* cam = o->getComponent<engine::Camera>();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 6.5f);
    EXPECT_EQ(cam->backgroundColor(), (engine::Color{0.5f, 0.25f, 0, 1}));
}

}  // namespace
