#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arsenal/LevelUpView.h"
#include "arsenal/TreasureView.h"
#include "platform/input/InputEvent.h"
#include "screens/FightView.h"
#include "screens/SettlementFixture.h"

namespace {

// A touch of its own finger, down and up at a point in pixels; true when the UI took both.
bool touchAt(ui::GRoot& root, engine::Vec2 pixel) {
    input::InputEvent e;
    e.type = input::InputEvent::Type::PointerDown;
    e.pointerId = 7;
    e.position = pixel;
    bool down = root.handle(e);
    e.type = input::InputEvent::Type::PointerUp;
    return root.handle(e) && down;
}

// The battle with its real screens (the battle's tests put stand-ins in for two of them), the
// starting weapon owned.
class PausingScreenTest : public settletest::SettleTest {
protected:
    PausingScreenTest() {
        ScreenRegistry::instance().setFactory("LevelUpView", ScreenRegistry::make<LevelUpView>());
        ScreenRegistry::instance().setFactory("TreasureView", ScreenRegistry::make<TreasureView>());
        seconds(0.5f);
    }
};

// Every screen that pauses the battle keeps the HUD below it from the player's fingers: the
// pause button aimed at through it does nothing, from the frame the screen opens (its opening
// animation, while its own buttons are not touchable yet) to the frame it closes. Before,
// the button opened the pause page over a level-up offer, and resuming ran the battle behind
// the offer.
TEST_F(PausingScreenTest, NoTouchReachesTheHudThroughAScreenThatPausesTheBattle) {
    struct Case {
        const char* screen;
        std::function<void()> open;  // as the game opens it
    };
    auto& manager = UIManager::getInstance();
    const Case cases[] = {
        {"LevelUpView", [&] { manager.openUI("LevelUpView"); }},
        {"TreasureView", [&] { manager.openUI("TreasureView"); }},
        {"BoxAniView", [&] { manager.openUI("BoxAniView"); }},
        {"SettlementView",
         [&] {
             manager.openUI("SettlementView", Boxed::array({1, 40, 12, 5}));
         }},
        {"SettingView", [&] { ASSERT_EQ(click("FightView", "n44"), ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        c.open();
        ASSERT_NE(manager.getUI(c.screen), nullptr);
        ASSERT_EQ(engine::Time::timeScale(), 0);
        int pauses = 0;
        int counting = hud->SettingBtn->onClick.Add([&pauses] { ++pauses; });
        ui::GObject& button = at("n44");
        const engine::Vec2 pixel = button.LocalToGlobal({button.width() / 2, button.height() / 2});
        // At once, then after its opening (the box opening has handed over to the reward
        // screen by then, which pauses the battle as well).
        for (int wait : {0, 40}) {
            frames(wait);
            EXPECT_NE(click("FightView", "n44"), "");
            EXPECT_TRUE(touchAt(root, pixel));
        }
        EXPECT_EQ(pauses, 0);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        hud->SettingBtn->onClick.Remove(counting);
        for (const char* name : {c.screen, "TreasureView", "SettingView"})
            manager.closeIfOpen(name);
        engine::Time::setTimeScale(1);
        frames(1);
    }
}

}  // namespace
