/*
 * Sets up cameras, sprites and particles, runs engine::renderWorld into a fresh DrawList and
 * checks the commands that come out. With a camera, the list opens with the background rect, so
 * sprite commands start at index 1 and the expected sizes count it. The tests cover drawing order,
 * the mapping from world units to pixels, mirroring and rotation, hit flashes, outlines, culling
 * and particles. Most expected pixel values rest on an output of 1334 by 750 and a view ten units
 * high, which gives 75 px per unit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/WorldPass.h"

namespace {

using engine::Vec3;
using render::DrawKind;

class WorldPassTest : public testsupport::RenderTest {
protected:
    // Most sprites here name art that does not exist: only their order matters.
    WorldPassTest() { engine::logging::setStderrEnabled(false); }
    // The switch belongs to the logging namespace and not to the fixture, so without this line
    // later tests would run with stderr still off.
    ~WorldPassTest() override { engine::logging::setStderrEnabled(true); }

    // Each call renders the world as it stands into a new list, so a test can change an object and
    // draw again without leftovers.
    render::DrawList draw() {
        render::DrawList list;
        engine::renderWorld(list);
        return list;
    }
    // The names of the sprites drawn, in drawing order (the background rect left out).
    std::vector<std::string> order() {
        // Keeping only Image commands drops the background, but it would drop particle circles
        // too, and a sprite drawn in several passes would be named several times.
        std::vector<std::string> names;
        for (const auto& c : draw().commands)
            if (c.kind == DrawKind::Image) names.push_back(c.image);
        return names;
    }
};

TEST_F(WorldPassTest, DrawsBySortingOrderThenFarZFirstThenCreationOrder) {
    // The order decides over depth: an elite placed nearer (z -5) stays under the hero.
    camera();
    sprite("a", "a", {0, 0, 0});
    sprite("near", "near", {0, 0, -5});
    sprite("hero", "hero", {0, 0, 0}, 1);
    sprite("d", "d", {0, 0, 0});
    sprite("ground", "ground", {0, 0, 3});
    sprite("under", "under", {0, 0, 0}, -2);
    // Sorting order -2 comes first and 1 last. Among the four at order 0, z 3 precedes z 0 and z
    // -5, and "a" precedes "d" at equal z because it was created earlier.
    EXPECT_EQ(order(), (std::vector<std::string>{"under", "ground", "a", "d", "near", "hero"}));
}

TEST_F(WorldPassTest, StartsWithTheCameraBackground) {
    engine::Camera* cam = camera();
    cam->setBackgroundColor({0.1f, 0.2f, 0.3f, 1});
    render::DrawList list = draw();
    ASSERT_FALSE(list.commands.empty());
    EXPECT_EQ(list.commands[0].kind, DrawKind::Rect);
    EXPECT_EQ(list.commands[0].rect.w, 1334);
    EXPECT_EQ(list.commands[0].rect.h, 750);
    EXPECT_EQ(list.commands[0].color, (engine::Color{0.1f, 0.2f, 0.3f, 1}));
}

TEST_F(WorldPassTest, NothingWithoutACamera) {
    sprite("a", "art/red_square.svg");
    // Not even the background rect is drawn, since its colour is the camera's.
    EXPECT_TRUE(draw().commands.empty());
}

TEST_F(WorldPassTest, PlacesSpritesInPixelsAroundTheCamera) {
    // Half-height 5 over 750 px: 75 px per world unit; the camera looks at (1, 0).
    camera({1, 0, -10}, 5);
    // Seen from the camera the sprite is at (2, 1), so its centre lands at x = 667 + 150 = 817 and
    // y = 375 - 75 = 300; screen y grows downwards. The pivot is measured from the rect's own
    // corner, hence half of 150 by 75.
    engine::GameObject* o = sprite("s", "art/red_square.svg", {3, 1, 0});
    o->transform().setLocalScale({2, 1, 1});
    render::DrawList list = draw();
    ASSERT_EQ(list.commands.size(), 2u);
    const render::DrawCommand& c = list.commands[1];
    EXPECT_FLOAT_EQ(c.rect.w, 150);
    EXPECT_FLOAT_EQ(c.rect.h, 75);
    EXPECT_FLOAT_EQ(c.rect.x + c.rect.w / 2, 667 + 2 * 75);
    EXPECT_FLOAT_EQ(c.rect.y + c.rect.h / 2, 375 - 75);
    EXPECT_FLOAT_EQ(c.pivot.x, 75);
    EXPECT_FLOAT_EQ(c.pivot.y, 37.5f);
}

TEST_F(WorldPassTest, MirrorsNegativeScaleAndTurnsWithTheTransform) {
    struct Case {
        float scaleX, scaleY;
        bool flipField;
        float rotation;
        bool flipX, flipY;
        float screenRotation;
    };
    // A negative x scale and the flip field each mirror the picture, so both together cancel out.
    // The rotation changes sign because world y points up and screen y down.
    const Case cases[] = {
        {1, 1, false, 0, false, false, 0},
        {-1, 1, false, 0, true, false, 0},
        {-1, 1, true, 0, false, false, 0},  // the renderer's own flip cancels the mirror
        {1, -1, false, 0, false, true, 0},
        {-2, 1, false, 90, true, false, -90},  // counter-clockwise in the world
    };
    camera();
    engine::GameObject* o = sprite("s", "art/red_square.svg");
    // One sprite serves all cases; scale, rotation and flip are set anew in each, so nothing
    // carries over from the last.
    for (const Case& k : cases) {
        o->transform().setLocalScale({k.scaleX, k.scaleY, 1});
        o->transform().setRotation(k.rotation);
        o->getComponent<engine::SpriteRenderer>()->setFlipX(k.flipField);
        render::DrawList list = draw();
        ASSERT_EQ(list.commands.size(), 2u);
        const render::DrawCommand& c = list.commands[1];
        SCOPED_TRACE(testing::Message()
                     << "scale " << k.scaleX << "," << k.scaleY << " rotation " << k.rotation);
        EXPECT_EQ(c.flipX, k.flipX);
        EXPECT_EQ(c.flipY, k.flipY);
        EXPECT_FLOAT_EQ(c.rotation, k.screenRotation);
        EXPECT_FLOAT_EQ(c.rect.w, 75 * std::abs(k.scaleX));
    }
}

TEST_F(WorldPassTest, HitFlashMaterialDrawsWhiteAndACrowdOfFlashesOnlyTints) {
    engine::Camera* cam = camera();
    // Up to two flashing sprites are drawn fully white; from the third on, each gets its normal
    // picture plus a white copy at opacity 0.4.
    cam->setFlashCrowd(2, 0.4f);
    std::vector<engine::SpriteRenderer*> crowd;
    for (int i = 0; i < 3; ++i)
        crowd.push_back(sprite("s" + std::to_string(i), "art/red_square.svg", {i * 1.0f, 0, 0})
                            ->getComponent<engine::SpriteRenderer>());
    auto looks = [&] {
        std::vector<std::pair<bool, float>> out;  // white, opacity
        render::DrawList list = draw();
        // Starts at 1 to skip the background.
        for (std::size_t i = 1; i < list.commands.size(); ++i)
            out.emplace_back(list.commands[i].white, list.commands[i].color.a);
        return out;
    };
    using Looks = std::vector<std::pair<bool, float>>;
    EXPECT_EQ(looks(), (Looks{{false, 1}, {false, 1}, {false, 1}}));
    // The flag is set through one renderer's material and must not reach the others, though all
    // three show the same art.
    crowd[0]->material().SetInt("_BeAttack", 1);
    crowd[1]->material().SetInt("_BeAttack", 1);
    // Two flashing: as many as the crowd allows, each drawn white.
    EXPECT_EQ(looks(), (Looks{{true, 1}, {true, 1}, {false, 1}}));
    crowd[2]->material().SetInt("_BeAttack", 1);
    // Three: each drawn as it is with a light white over it.
    EXPECT_EQ(
        looks(),
        (Looks{{false, 1}, {true, 0.4f}, {false, 1}, {true, 0.4f}, {false, 1}, {true, 0.4f}}));
    // All three flags are still set, so this switch alone must bring back the plain pictures,
    // without the white copies.
    engine::RenderWorld::current().setHitFlash(false);
    EXPECT_EQ(looks(), (Looks{{false, 1}, {false, 1}, {false, 1}}));
}

TEST_F(WorldPassTest, AnOutlineIsASilhouetteInItsColourAllRoundUnderTheSprite) {
    // 75 px per unit: a rim of 0.04 units lies 3 px out in eight directions.
    camera();
    auto* s = sprite("boss", "art/red_square.svg")->getComponent<engine::SpriteRenderer>();
    s->setOutline({1, 0.8f, 0.2f, 1}, 0.04f);
    render::DrawList list = draw();
    // The background, eight rim copies and the sprite itself, which comes last so that it covers
    // their middle.
    ASSERT_EQ(list.commands.size(), 1u + 8 + 1);
    const render::DrawCommand& sprite = list.commands.back();
    EXPECT_FALSE(sprite.white);
    EXPECT_EQ(sprite.source, s->serial());
    std::set<std::pair<int, int>> offsets;
    for (std::size_t i = 1; i < 9; ++i) {
        const render::DrawCommand& rim = list.commands[i];
        EXPECT_TRUE(rim.white);
        EXPECT_EQ(rim.color, (engine::Color{1, 0.8f, 0.2f, 1}));
        // Rim copies carry the same serial as the sprite, so all nine commands lead back to one
        // renderer.
        EXPECT_EQ(rim.source, s->serial());
        float dx = rim.rect.x - sprite.rect.x, dy = rim.rect.y - sprite.rect.y;
        EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 3, 1e-3);
        // Whole pixels are enough to keep the directions apart: a diagonal copy 3 px out is
        // shifted by about 2.12 px on each axis and rounds to 2, a straight one by 3 and 0.
        offsets.insert({static_cast<int>(std::lround(dx)), static_cast<int>(std::lround(dy))});
    }
    EXPECT_EQ(offsets.size(), 8u);
}

TEST_F(WorldPassTest, LeavesOutInactiveDisabledAndFarAwaySprites) {
    camera();
    sprite("shown", "shown");
    sprite("inactive", "inactive")->SetActive(false);
    sprite("disabled", "disabled")->getComponent<engine::SpriteRenderer>()->setEnabled(false);
    sprite("far", "far", {40, 0, 0});
    // The child stays active itself; its parent's state alone has to hide it.
    engine::GameObject* parent = engine::GameObject::Create("parent");
    sprite("child", "child")->setParent(parent);
    parent->SetActive(false);
    // Just outside the right edge (8.89 units) but overlapping it with its half width.
    sprite("edge", "edge", {9.2f, 0, 0});
    EXPECT_EQ(order(), (std::vector<std::string>{"shown", "edge"}));
}

TEST_F(WorldPassTest, FollowsTheOutputSize) {
    camera();
    // The centre moves to x = 1000 and a unit becomes 100 px, so a sprite at x = 1 is centred on
    // 1100.
    engine::RenderWorld::current().setOutputSize({2000, 1000});
    sprite("s", "art/red_square.svg", {1, 0, 0});
    render::DrawList list = draw();
    const render::DrawCommand& c = list.commands.at(1);
    EXPECT_FLOAT_EQ(c.rect.w, 100);  // 1000 px over 10 units
    EXPECT_FLOAT_EQ(c.rect.x + c.rect.w / 2, 1100);
}

TEST_F(WorldPassTest, ParticlesAreDrawnAtTheirSystemsPlaceInTheOrder) {
    camera();
    sprite("back", "back", {0, 0, 1});
    engine::GameObject* fx = engine::GameObject::Create("fx");
    auto* ps = fx->addComponent<engine::ParticleSystem>();
    // With no steady rate, the three particles from emit() are the only ones, and the count of
    // circles is exact.
    ps->settings().rate = 0;
    ps->settings().startColor = {1, 0, 0, 1};
    ps->settings().endColor = {1, 0, 0, 0};
    ps->emit(3);
    sprite("front", "front", {0, 0, -1});
    render::DrawList list = draw();
    std::vector<DrawKind> kinds;
    for (std::size_t i = 1; i < list.commands.size(); ++i) kinds.push_back(list.commands[i].kind);
    // All share one sorting order, so depth decides: z 1, then the system at z 0, then z -1.
    EXPECT_EQ(kinds, (std::vector<DrawKind>{DrawKind::Image, DrawKind::Circle, DrawKind::Circle,
                                            DrawKind::Circle, DrawKind::Image}));
    // Index 2 is the first circle, after the background and the back sprite. Start and end colour
    // differ only in alpha, so 1 here shows that no fading has begun.
    EXPECT_EQ(list.commands[2].color, (engine::Color{1, 0, 0, 1}));  // newborn: the start colour
}

}  // namespace
