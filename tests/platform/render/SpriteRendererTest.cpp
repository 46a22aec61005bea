/*
 * Checks the sprite renderer's default size, its template fields and its material, and that the
 * image size reader understands ordinary SVG and PNG headers. Setting a sprite derives the size
 * from the art until a size is set by hand.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/base/Error.h"
#include "platform/render/ImageSize.h"
#include "platform/render/RenderFixture.h"

namespace {

using engine::Vec2;

class SpriteRendererTest : public testsupport::RenderTest {};

TEST_F(SpriteRendererTest, DefaultSizeKeepsTheArtsAspectAtHeightOne) {
    struct Case {
        const char* art;
        Vec2 size;
    };
    const Case cases[] = {
        {"art/red_square.svg", {1, 1}},
        {"art/tall_blue.svg", {0.5f, 1}},  // viewBox only
        {"art/cyan_4x4.png", {1, 1}},
    };
    engine::GameObject* o = engine::GameObject::Create("s");
    auto* s = o->addComponent<engine::SpriteRenderer>();
    // One renderer takes the arts in turn, so the size has to be worked out anew by each
    // setSprite() and not only by the first.
    for (const Case& k : cases) {
        s->setSprite(k.art);
        EXPECT_EQ(s->size(), k.size) << k.art;
    }
    s->setSize({2, 3});
    s->setSprite("art/tall_blue.svg");
    EXPECT_EQ(s->size(), Vec2(2, 3));  // a size set by hand stays
}

TEST_F(SpriteRendererTest, ReadsItsTemplateFields) {
    engine::GameObject* o =
        instantiate(R"({"name": "Enemy", "components": [{"type": "SpriteRenderer",
        "sprite": "art/tall_blue.svg", "size": [1.5, 2], "color": [1, 0.5, 0.25], "sortingOrder": 3, "flipX": true}]})");
    auto* s = o->getComponent<engine::SpriteRenderer>();
    EXPECT_EQ(s->sprite(), "art/tall_blue.svg");
    EXPECT_EQ(s->size(), Vec2(1.5f, 2));
    // The template gives three numbers, and the missing alpha becomes 1.
    EXPECT_EQ(s->color(), (engine::Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(s->sortingOrder(), 3);
    EXPECT_TRUE(s->flipX());
    // A property that was never set reads as 0.
    EXPECT_EQ(s->material().GetInt("_BeAttack"), 0);
}

TEST_F(SpriteRendererTest, RejectsAMalformedSize) {
    try {
        instantiate(
            R"({"name": "Enemy", "components": [{"type": "SpriteRenderer", "size": [1]}]})");
        FAIL() << "accepted";
    } catch (const engine::Error& e) {
        // The message leads from the source name through object and component to the field, so a
        // wrong value can be found in its template.
        EXPECT_NE(
            std::string(e.what()).find("test.json: Enemy/SpriteRenderer: size: expected [x, y]"),
            std::string::npos)
            << e.what();
    }
}

TEST_F(SpriteRendererTest, MaterialPropertiesBelongToOneRenderer) {
    auto* a = sprite("a", "art/red_square.svg")->getComponent<engine::SpriteRenderer>();
    // Both renderers use the same art, so a material shared by art would let the change to one
    // show in the other.
    auto* b = sprite("b", "art/red_square.svg")->getComponent<engine::SpriteRenderer>();
    a->material().SetInt("_BeAttack", 1);
    EXPECT_EQ(a->material().GetInt("_BeAttack"), 1);
    EXPECT_EQ(b->material().GetInt("_BeAttack"), 0);
    // Reading the property in the line above must not create it.
    EXPECT_FALSE(b->material().HasProperty("_BeAttack"));
}

TEST(ImageSizeTest, ReadsSvgAndPngHeaders) {
    // The length 24 keeps the zero bytes and ends right after the two sides: 0x0102 is 258 and
    // 0x30 is 48. Cutting it to 20 bytes leaves the width but no height.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\x02\0\0\0\x30", 24);
    struct Case {
        std::string bytes;
        std::optional<Vec2> size;
    };
    // Percentages give no size of their own, so the viewBox decides. "stroke-width" must not be
    // taken for "width", and a single side without a viewBox is not enough.
    const Case cases[] = {
        {R"(<svg width="48" height="24" viewBox="0 0 10 10">)", Vec2{48, 24}},
        {R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 64"></svg>)",
         Vec2{128, 64}},
        {R"(<svg viewBox="0,0,30,60">)", Vec2{30, 60}},
        {R"(<svg width="100%" height="100%" viewBox="0 0 20 10">)", Vec2{20, 10}},
        {R"(<svg stroke-width="3" width="12px" height="6px">)", Vec2{12, 6}},
        {R"(<svg width="12">)", std::nullopt},
        {"not an image", std::nullopt},
        {png, Vec2{258, 48}},
        {png.substr(0, 20), std::nullopt},
    };
    for (const Case& k : cases) EXPECT_EQ(engine::readImageSize(k.bytes), k.size) << k.bytes;
}

}  // namespace
