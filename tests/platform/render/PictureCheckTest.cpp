/*
 * Hands pairs of draw lists and a canvas size to a PictureCheck and expects its changed() to tell
 * a repeated picture from a new one. Each call is judged against the call before it, so one
 * checker runs through the whole test and the order of the calls is part of what is tested. The
 * table of cases edits one fresh frame at a time, and the end covers the canvas size and forget().
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/PictureCheck.h"

namespace render {
namespace {

// A world of two sprites and a UI of a panel and a text, as a frame builds them.
struct Frame {
    // The constructor fills both lists with the same values each time, so two separate Frame
    // objects hold equal commands at different addresses.
    DrawList world, ui;
    Frame() {
        DrawCommand& hero = world.add(DrawKind::Image);
        hero.image = "art/player_idle_0.svg";
        hero.rect = {600, 300, 80, 96};
        hero.source = 7;
        DrawCommand& bat = world.add(DrawKind::Image);
        bat.image = "art/enemy_1002.svg";
        bat.rect = {200, 100, 64, 64};
        bat.flipX = true;
        DrawCommand& panel = ui.add(DrawKind::RoundRect);
        panel.rect = {10, 10, 300, 80};
        panel.radius = 12;
        DrawCommand& label = ui.add(DrawKind::Text);
        label.text = "Lv.2";
        label.rect = {20, 20, 100, 40};
        label.fontSize = 28;
    }
};

constexpr Vec2 kSize{1334, 750};

// A frame that would draw the same picture is told apart from one that would not, whatever
// member of whichever command differs, and after the picture was lost.
TEST(PictureCheck, TheSameListsAreTheSamePictureAndAnyChangeIsAnother) {
    PictureCheck check;
    EXPECT_TRUE(check.changed(Frame().world, Frame().ui, kSize)) << "nothing was shown yet";
    EXPECT_FALSE(check.changed(Frame().world, Frame().ui, kSize));

    struct Case {
        const char* what;
        std::function<void(Frame&)> change;
    };
    // The indices follow the constructor: world 0 is the hero and 1 the bat, ui 0 is the panel and
    // 1 the label.
    const std::vector<Case> cases = {
        {"a sprite moved by a tenth of a pixel",
         [](Frame& f) { f.world.commands[1].rect.x += 0.1f; }},
        {"another frame of art",
         [](Frame& f) { f.world.commands[0].image = "art/player_run_0.svg"; }},
        {"a hit flash", [](Frame& f) { f.world.commands[1].white = true; }},
        {"a faded tint", [](Frame& f) { f.world.commands[0].color.a = 0.5f; }},
        {"turned the other way", [](Frame& f) { f.world.commands[1].flipX = false; }},
        {"a text that counts on", [](Frame& f) { f.ui.commands[1].text = "Lv.3"; }},
        {"a clip", [](Frame& f) { f.ui.commands[0].clipped = true; }},
        {"two commands swapped",
         [](Frame& f) { std::swap(f.world.commands[0], f.world.commands[1]); }},
        {"a command more", [](Frame& f) { f.ui.add(DrawKind::Rect); }},
        {"a command gone from the world to the UI",
         [](Frame& f) {
             // The bat moves from the end of the world to the front of the UI, so both lists read
             // one after the other still give hero, bat, panel, label. Only the border between
             // them moves, which a check over the joined commands would miss. The copy comes
             // before the pop, while back() is still the bat.
             f.ui.commands.insert(f.ui.commands.begin(), f.world.commands.back());
             f.world.commands.pop_back();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Frame f;
        c.change(f);
        EXPECT_TRUE(check.changed(f.world, f.ui, kSize));
        // This call also makes the plain frame the last one seen, so the next case starts from the
        // same state.
        EXPECT_TRUE(check.changed(Frame().world, Frame().ui, kSize)) << "and back";
    }
    EXPECT_TRUE(check.changed(Frame().world, Frame().ui, {1920, 1080})) << "a resized canvas";
    EXPECT_FALSE(check.changed(Frame().world, Frame().ui, {1920, 1080}));
    check.forget();
    // The input equals that of the call before, which returned false; only forget() makes the
    // difference.
    EXPECT_TRUE(check.changed(Frame().world, Frame().ui, {1920, 1080})) << "a lost picture";
}

}  // namespace
}  // namespace render
