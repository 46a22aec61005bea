/*
 * Checks how the UI root turns design coordinates into window pixels, and that drawing and hit
 * testing agree with that mapping. A test shows components on the fixture's root_, sets a window
 * size or changes an object, then compares LocalToGlobal, hitTestPixel and the commands that
 * render() fills into a DrawList. Expected numbers are worked out by hand from the 1334 x 750
 * design, so a change to the fixture's components changes them too. Layer order and full-screen
 * resizing are checked on the same root_.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/render/DrawList.h"

using namespace ui;
using uitest::UiTest;

namespace {

const render::DrawCommand* commandAt(const render::DrawList& list, render::DrawKind kind, float x,
                                     float y) {
    // Positions are products of float scaling, so they are matched within 0.01 pixel. The first
    // match in list order wins, and the result points into the list, so it must not outlive it.
    for (auto& c : list.commands)
        if (c.kind == kind && std::fabs(c.rect.x - x) < 0.01f && std::fabs(c.rect.y - y) < 0.01f)
            return &c;
    return nullptr;
}

}  // namespace

// The design is scaled by min(w / 1334, h / 750); the other direction gets more design space,
// and a centred 1334 x 750 screen stays centred.
TEST_F(UiTest, ContentScalingMapsTheDesignToTheWindow) {
    struct Screen {
        const char* name;
        int w, h;
        float scale, rootW, rootH;
    };
    // For 2340 x 1080 the ratios are 1.754 and 1.44; the smaller wins, so the root is 2340 / 1.44
    // = 1625 wide and 750 high. For 2048 x 1536 the width decides, and the height grows to about
    // 1000.5.
    const Screen screens[] = {
        {"16:9", 1920, 1080, 1920.0f / 1334, 1334, 1080 / (1920.0f / 1334)},
        {"19.5:9", 2340, 1080, 1.44f, 2340 / 1.44f, 750},
        {"4:3", 2048, 1536, 2048.0f / 1334, 1334, 1536 / (2048.0f / 1334)},
        {"design", 1334, 750, 1, 1334, 750},
    };
    for (auto& s : screens) {
        SCOPED_TRACE(s.name);
        root_.setOutputSize(s.w, s.h);
        EXPECT_NEAR(root_.contentScaleFactor(), s.scale, 1e-4f);
        EXPECT_NEAR(root_.width(), s.rootW, 0.01f);
        EXPECT_NEAR(root_.height(), s.rootH, 0.01f);

        auto* view = show("Window");
        // Half of the extra design space, turned into pixels: at 2340 x 1080 this is (1625 - 1334)
        // / 2 * 1.44 = 209.52 across and 0 down.
        float offX = (s.rootW - 1334) / 2 * s.scale, offY = (s.rootH - 750) / 2 * s.scale;
        Vec2 corner = view->LocalToGlobal({0, 0});
        EXPECT_NEAR(corner.x, offX, 0.01f);
        EXPECT_NEAR(corner.y, offY, 0.01f);
        Vec2 centre = view->LocalToGlobal({667, 375});
        EXPECT_NEAR(centre.x, s.w / 2.0f, 0.01f);
        EXPECT_NEAR(centre.y, s.h / 2.0f, 0.01f);

        GObject* ok = view->GetChild("ok");  // at (600, 600), 200 x 80
        Vec2 okPixel = ok->LocalToGlobal({100, 40});
        EXPECT_NEAR(okPixel.x, offX + 700 * s.scale, 0.01f);
        EXPECT_NEAR(okPixel.y, offY + 640 * s.scale, 0.01f);
        EXPECT_EQ(root_.hitTestPixel(okPixel), ok);
        Vec2 back = ok->GlobalToLocal(okPixel);
        EXPECT_NEAR(back.x, 100, 0.01f);
        EXPECT_NEAR(back.y, 40, 0.01f);

        render::DrawList list;
        root_.render(list);
        const render::DrawCommand* bg = commandAt(list, render::DrawKind::Rect, offX, offY);
        ASSERT_NE(bg, nullptr);
        EXPECT_NEAR(bg->rect.w, 1334 * s.scale, 0.01f);
        EXPECT_NEAR(bg->rect.h, 750 * s.scale, 0.01f);
        // root_ is carried into the next round, which shows a Window of its own.
        view->Dispose();
    }
}

// A phone's cut-out: the design is fitted into what the insets leave, drawn and hit there.
TEST_F(UiTest, SafeAreaInsetsKeepTheDesignClearOfTheCutOut) {
    root_.setOutputSize(2340, 1080);
    root_.setSafeAreaInsets(120, 0, 60, 30);
    // Across, 2160 / 1334 is about 1.62; down, 1050 / 750 is 1.4, which wins. The root is then
    // about 1542.9 wide, and offX is 120 + 146.2 = 266.2: the left inset plus half of the spare
    // width.
    float scale = std::min((2340.0f - 180) / 1334, (1080.0f - 30) / 750);
    EXPECT_NEAR(root_.contentScaleFactor(), scale, 1e-4f);
    EXPECT_NEAR(root_.height(), 1050 / scale, 0.01f);
    auto* view = show("Window");
    float offX = 120 + (root_.width() - 1334) / 2 * scale,
          offY = (root_.height() - 750) / 2 * scale;
    Vec2 corner = view->LocalToGlobal({0, 0});
    EXPECT_NEAR(corner.x, offX, 0.01f);
    EXPECT_NEAR(corner.y, offY, 0.01f);
    GObject* ok = view->GetChild("ok");
    Vec2 okPixel = ok->LocalToGlobal({100, 40});
    EXPECT_EQ(root_.hitTestPixel(okPixel), ok);
    render::DrawList list;
    root_.render(list);
    EXPECT_NE(commandAt(list, render::DrawKind::Rect, offX, offY), nullptr);
    view->Dispose();
    root_.setSafeAreaInsets(0, 0, 0, 0);
}

TEST_F(UiTest, FullScreenViewFollowsTheWindowSize) {
    auto* view = show("Window");
    view->MakeFullScreen();
    auto* hud = show("Hud");
    hud->MakeFullScreen();
    // The resize comes after MakeFullScreen, so the views have to follow it by themselves. The new
    // root width is 2340 / 1.44 = 1625, which is 291 more than the design.
    root_.setOutputSize(2340, 1080);
    EXPECT_FLOAT_EQ(view->width(), 1625);
    EXPECT_FLOAT_EQ(view->LocalToRoot({0, 0}).x, 0);
    EXPECT_FLOAT_EQ(view->GetChild("bg")->width(), 1625);                // relation "fill"
    EXPECT_FLOAT_EQ(hud->GetChild("pause")->x(), 1234 + (1625 - 1334));  // relation "right"
    EXPECT_FLOAT_EQ(hud->GetChild("n30")->x(), 20);
}

TEST_F(UiTest, LayersKeepAToastAboveScreensOpenedAfterIt) {
    // The number given to SetChildIndex is far above the child count and acts as a layer: children
    // are sorted by it, and equal layers keep their opening order. Hence 100, 100, 9999, 99999
    // become indices 0 to 3, although the toast was opened second.
    auto open = [&](const char* component, int layer) {
        GComponent* v = show(component);
        root_.SetChildIndex(v, layer);
        return v;
    };
    GComponent* menu = open("Hud", 100);
    GComponent* toast = open("Toast", 99999);
    GComponent* chapter = open("Window", 100);
    GComponent* gallery = open("Settings", 9999);
    EXPECT_EQ(root_.GetChildIndex(menu), 0);
    EXPECT_EQ(root_.GetChildIndex(chapter), 1);
    EXPECT_EQ(root_.GetChildIndex(gallery), 2);
    EXPECT_EQ(root_.GetChildIndex(toast), 3);
    // The hit may be an object deep inside a screen, so the loop climbs to the direct child of
    // root_ before comparing. It also ends on null when nothing was hit.
    GObject* hit = root_.hitTestPixel(root_.pixelTransform().apply({667, 375}));
    while (hit && hit->parent() != &root_) hit = hit->parent();
    EXPECT_EQ(hit, toast);

    // A plain AddChild goes on top, in the highest layer in use, also for a child it has.
    GComponent* late = show("Settings");
    EXPECT_EQ(root_.GetChildIndex(late), 4);
    root_.AddChild(menu);
    EXPECT_EQ(root_.GetChildIndex(menu), 4);
    EXPECT_EQ(menu->layer, 99999);
}

// Position, font size and outline must grow with the window, while the alpha set on the parent hud
// must reach the text's colour. The scale here is 2, so x 20 becomes 40.
TEST_F(UiTest, RenderedTextKeepsItsOutlineAndAlpha) {
    auto* hud = show("Hud");
    hud->setAlpha(0.5f);
    root_.setOutputSize(2668, 1500);  // twice the design
    hud->GetChild("n30")->asCom()->GetChild("n38")->setText("37");
    render::DrawList list;
    root_.render(list);
    const render::DrawCommand* text = nullptr;
    // The last text command wins, so the check relies on "37" being drawn after other texts.
    for (auto& c : list.commands)
        if (c.kind == render::DrawKind::Text) text = &c;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "37");
    EXPECT_FLOAT_EQ(text->rect.x, 40);
    EXPECT_FLOAT_EQ(text->fontSize, 56);
    EXPECT_FLOAT_EQ(text->outlineWidth, 4);
    EXPECT_FLOAT_EQ(text->color.a, 0.5f);
}

TEST_F(UiTest, ScaledAndRotatedObjectsHitWhereTheyAreDrawn) {
    auto* view = show("Window");
    GObject* ok = view->GetChild("ok");  // 200 x 80 at (600, 600)
    // With the pivot in the middle, (700, 640) stays put. Half scale leaves x 650 to 750 and y 620
    // to 660, so 610 misses; the quarter turn covers x 660 to 740 and y 540 to 740, so 720 hits
    // and 620 misses.
    ok->SetPivot(0.5f, 0.5f);
    ok->SetScale(0.5f, 0.5f);
    EXPECT_EQ(root_.hitTestPixel({700, 640}), ok);
    EXPECT_NE(root_.hitTestPixel({610, 640}), ok);  // inside its box, outside its scaled look
    ok->SetScale(1, 1);
    ok->setRotation(90);  // now standing 80 wide and 200 high about its centre
    EXPECT_EQ(root_.hitTestPixel({700, 720}), ok);
    EXPECT_NE(root_.hitTestPixel({620, 640}), ok);
}
