/*
 * Drives the settlement screen against a running battle with its HUD, checking the totals it
 * shows, the gold it pays into the profile and what a click on its buttons tears down. Some tests
 * open the screen directly with chosen numbers, others kill the player and let the battle open it.
 * While it is open the time scale is 0; a click closes it, sets the scale back to 1 and leaves a
 * scene load pending for the next frame. Checks on the closing therefore come before that frame,
 * and checks on the new scene after it.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleEnding.h"
#include "battle/BattleSounds.h"
#include "enemies/EnemyBase.h"
#include "enemies/ZiDanBase.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/pools/PoolManager.h"
#include "foundation/pools/PoolType.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/ui/Controller.h"
#include "screens/SettlementFixture.h"

namespace {

using settletest::SettleTest;

class SettlementTest : public SettleTest {
protected:
    // The numbers travel as one boxed array, so their order is the contract with the screen: page,
    // seconds, kills, gold. Page 0 is the victory and page 1 the defeat. The result is null when
    // no settlement is open afterwards.
    SettlementView* open(int page, int seconds, int kills, int gold) {
        UIManager::getInstance().openUI("SettlementView",
                                        Boxed::array({page, seconds, kills, gold}));
        return screen<SettlementView>("SettlementView");
    }
    // The settlement must be open: the screen is used here without a null check.
    std::string shown(const std::string& child) const {
        return screen<SettlementView>("SettlementView")->view->GetChild(child)->text();
    }
};

TEST_F(SettlementTest, ShowsTheResultPausedWithTheJoystickOff) {
    struct Case {
        int page, seconds, kills, gold;
        const char* time;
    };
    // Minutes are shown modulo 60: 3725 s is 62 min 5 s, and 62 leaves 2, so it reads 02:05 just
    // as 125 s does.
    const Case cases[] = {
        {1, 125, 37, 250, "02:05"},  // the player died
        {0, 3725, 5, 0, "02:05"},    // the boss fell after an hour: hours are not shown
        {1, 0, 0, 0, "00:00"},
        {0, 59, 1200, 99999, "00:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        SettlementView* s = open(c.page, c.seconds, c.kills, c.gold);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(engine::Time::timeScale(), 0);
        EXPECT_FALSE(stick->controlEnabled());
        EXPECT_EQ(s->view->GetController("c1")->selectedIndex(), c.page);
        EXPECT_EQ(shown("n11"), c.time);
        EXPECT_EQ(shown("n12"), std::to_string(c.kills));
        EXPECT_EQ(shown("n13"), std::to_string(c.gold));
        EXPECT_FALSE(s->DoubleRewardBtn->visible());
        UIManager::getInstance().closeUI("SettlementView");
    }
}

TEST_F(SettlementTest, TheBattlesMusicGivesWayToTheResultsPhrase) {
    audio::NullAudioDevice& device = *audio::NullAudioDevice::current();
    for (int page : {0, 1}) {
        SCOPED_TRACE(page);
        // The settlement of the pass before silenced this track, so each pass starts it again and
        // asserts that it plays; otherwise finding it gone later would prove nothing.
        audioManager->playbgm("bgm1");
        ASSERT_NE(device.findPlaying("bgm1"), nullptr);
        open(page, 100, 10, 10);
        EXPECT_EQ(device.findPlaying("bgm1"), nullptr);
        EXPECT_NE(device.findPlaying(page == 0 ? BattleSounds::kVictory : BattleSounds::kDefeat),
                  nullptr);
        UIManager::getInstance().closeUI("SettlementView");
    }
}

TEST_F(SettlementTest, EachButtonAddsTheGoldOnceAndReturnsToTheStartScene) {
    struct Case {
        const char* button;
        int gold;
        int added;
    };
    // n7 and n15 pay the gold once and n14 pays it twice, so the running total goes 250, 290, 350.
    const Case cases[] = {{"n7", 250, 250}, {"n15", 40, 40}, {"n14", 30, 60}};
    int total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        SettlementView* s = open(1, 125, 37, c.gold);
        ASSERT_NE(s, nullptr);
        // The screen opens with this button hidden, so the test has to show it before clicking.
        if (std::string(c.button) == "n14") s->DoubleRewardBtn->setVisible(true);
        EXPECT_EQ(click("SettlementView", c.button), "");
        // The first click has closed the screen, so a quick second one finds nothing to press and
        // the gold cannot be paid twice.
        EXPECT_EQ(click("SettlementView", c.button), "SettlementView is not open");
        total += c.added;
        EXPECT_EQ(GameData::GetInstance().Gold(), total);
        EXPECT_EQ(storedGold(), total);
        EXPECT_EQ(UIManager::getInstance().getUI("SettlementView"), nullptr);
        EXPECT_EQ(engine::Time::timeScale(), 1);
        // No frame runs inside the loop, so the load stays pending and the battle is still there
        // for the next case.
        EXPECT_TRUE(engine_.sceneLoadPending());
    }
}

// The profile holds at most the largest 32-bit total: a battle's gold (doubled too) added to a
// fortune near it stops there, saved as such, instead of turning into a debt.
TEST_F(SettlementTest, TheProfilesGoldIsHeldAtTheLargestTotal) {
    struct Case {
        const char* button;
        int before, gold, after;
    };
    // The second row would come to 2147484000, 353 over the limit. In the third, 2 * 2000000000 no
    // longer fits 32 bits even before the 1000 is added, so limiting only the last addition would
    // come too late.
    const Case cases[] = {
        {"n7", 2147483647, 5, 2147483647},
        {"n7", 2147483000, 1000, 2147483647},
        {"n14", 1000, 2000000000, 2147483647},  // twice the gold is past the total by itself
        {"n7", 2147482647, 1000, 2147483647},   // exactly the largest total
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " + " + c.button + " " + std::to_string(c.gold));
        GameData::GetInstance().Gold(c.before);
        SettlementView* s = open(1, 125, 37, c.gold);
        ASSERT_NE(s, nullptr);
        if (std::string(c.button) == "n14") s->DoubleRewardBtn->setVisible(true);
        EXPECT_EQ(click("SettlementView", c.button), "");
        EXPECT_EQ(GameData::GetInstance().Gold(), c.after);
        EXPECT_EQ(storedGold(), c.after);
    }
}

TEST_F(SettlementTest, TheReturnClosesTheHudStopsTheMusicAndClearsThePools) {
    game->spawner.spawnEnemyAt("1001", {3, 0});
    // Pools in use and music playing are asserted first, since the checks after the click would
    // pass for nothing if both were idle from the start.
    ASSERT_FALSE(poolsEmpty());
    ASSERT_TRUE(audioManager->BgmSource->isPlaying());
    ASSERT_NE(open(1, 1, 0, 12), nullptr);
    EXPECT_EQ(click("SettlementView", "n7"), "");
    EXPECT_EQ(UIManager::getInstance().getUI("FightView"), nullptr);
    EXPECT_FALSE(audioManager->BgmSource->isPlaying());
    EXPECT_TRUE(poolsEmpty());
    // This frame carries out the pending load; the battle's singletons are expected to be gone
    // only after it.
    frames(1);
    EXPECT_EQ(engine_.sceneName(), "GamePrepareScene");
    EXPECT_EQ(GameController::Instance(), nullptr);
    EXPECT_EQ(FightView::Instance(), nullptr);
    EXPECT_EQ(storedGold(), 12);
}

TEST_F(SettlementTest, ThePlayersDeathOpensItWithTheBattlesTotals) {
    seconds(2.1f);
    game->TotalGetGold(75);
    control->PlayerTakeEnmeyDamage(100000);
    frames(1);  // the player's frame step notices the death
    SettlementView* s = screen<SettlementView>("SettlementView");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->view->GetController("c1")->selectedIndex(), 1);
    EXPECT_EQ(shown("n11"), FightView::clockText(hud->timervalue));
    EXPECT_EQ(shown("n12"), std::to_string(game->TotalDestroyEnemy()));
    EXPECT_EQ(shown("n13"), "75");
    // The time scale is 0 by now, so a further second of frames must leave the shown time alone.
    seconds(1);
    EXPECT_EQ(shown("n11"), FightView::clockText(s->nowtimevalue));  // the clock stopped
    EXPECT_EQ(click("SettlementView", "n15"), "");
    EXPECT_EQ(storedGold(), 75);
}

TEST_F(SettlementTest, TheLastBlowSlowsTheGameAndFlashesForUnderASecondBeforeTheSettlement) {
    // With this component in the scene a death first starts a slowed moment; without it, as in the
    // test before, the settlement is up after a single frame.
    auto* ending = camera->addComponent<BattleEnding>();
    seconds(2.1f);
    game->TotalGetGold(40);
    control->PlayerTakeEnmeyDamage(100000);
    frames(1);
    EXPECT_EQ(UIManager::getInstance().findUI("SettlementView"), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), ending->slowMotion);
    EXPECT_TRUE(at("endflash").visible());
    // What happens in the moment is not the settlement's: it shows the battle at the blow.
    int seconds = hud->timervalue;
    // The local variable hides the fixture's seconds() from here on, so time is advanced with
    // frames().
    game->TotalGetGold(99);
    // This second ending carries page 0 and its own numbers and has to be ignored: the checks
    // below still find page 1 and 40 gold.
    BattleEnding::Settle(Boxed::array({0, 1, 2, 3}));  // the boss falls too: one ending only
    // Starts at 1 for the frame already run after the blow. Whole frames are counted, not slowed
    // time, and the cap of 120 ends the loop if the screen never opens.
    int waited = 1;
    while (!UIManager::getInstance().findUI("SettlementView") && waited < 120) frames(1), ++waited;
    EXPECT_GE(waited * testsupport::kFrame, ending->seconds);
    EXPECT_LT(waited * testsupport::kFrame, 1.0f);
    ASSERT_NE(screen<SettlementView>("SettlementView"), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(screen<SettlementView>("SettlementView")->view->GetController("c1")->selectedIndex(),
              1);
    EXPECT_EQ(shown("n11"), FightView::clockText(seconds));
    EXPECT_EQ(shown("n13"), "40");
    // The time scale is 0 here, so the flash has to go out on time that ignores the scale.
    frames(60);
    EXPECT_FALSE(at("endflash").visible());
    EXPECT_EQ(click("SettlementView", "n7"), "");
    EXPECT_EQ(storedGold(), 40);
}

TEST_F(SettlementTest, NothingCountsInTheMomentSoTheHudAndTheSettlementAgree) {
    // A moment long enough at full speed for the HUD's clock to tick once inside it.
    auto* ending = camera->addComponent<BattleEnding>();
    // The blow lands at about 2.1 s, and 0.99 s at full speed leads to about 3.1 s, past the whole
    // second at which a running clock would tick.
    ending->slowMotion = 1;
    ending->seconds = 0.99f;
    seconds(2.1f);
    auto standing = [&](engine::Vec2 at) {
        auto* e = game->spawner.spawnEnemyAt("1001", at)->getComponent<EnemyBase>();
        e->nowspeed = e->initspeed = 0;
        return e;
    };
    EnemyBase* killed = standing({3, 0});
    EnemyBase* turnedToGold = standing({-3, 0});
    frames(1);
    // Taken before the blow, so that a kill, experience or gold counted during the moment shows up
    // as a difference.
    const int kills = game->TotalDestroyEnemy(), exp = game->Exp(), gold = game->TotalGetGold();
    control->PlayerTakeEnmeyDamage(100000);
    frames(1);
    const std::string clock = text("n35");

    // Shots still land in the moment: the enemies fall, and none of it counts.
    killed->Hp(0);
    turnedToGold->AttackChangeGold();
    for (int i = 0; i < 120 && !UIManager::getInstance().findUI("SettlementView"); ++i) frames(1);
    ASSERT_NE(screen<SettlementView>("SettlementView"), nullptr);
    // Both enemies must really have fallen, or the unchanged totals below would say nothing.
    EXPECT_TRUE(killed->isdead);
    EXPECT_TRUE(turnedToGold->isdead);
    EXPECT_EQ(game->TotalDestroyEnemy(), kills);
    EXPECT_EQ(game->Exp(), exp);
    EXPECT_EQ(game->TotalGetGold(), gold);
    EXPECT_EQ(text("n35"), clock);
    EXPECT_EQ(shown("n11"), clock);
    EXPECT_EQ(shown("n12"), text("n30/n38"));
    EXPECT_EQ(shown("n13"), text("n29/n33"));
}

TEST_F(SettlementTest, TakenInAFrameThatStillHasStepsToRunTheBattleStopsAtTheTake) {
    // In a window the take is a touch of the frame's input, and a slow frame still has fixed
    // steps to run after it: the shot already in flight at the enemy must not hit a battle
    // whose HUD is closed and whose pools are cleared.
    seconds(0.5f);
    engine::GameObject* enemy = game->spawner.spawnEnemyAt("1001", {2, 0});
    ASSERT_NE(enemy, nullptr);
    auto* target = enemy->getComponent<EnemyBase>();
    target->nowspeed = target->initspeed = 0;
    int hp = target->Hp();
    control->PlayerTakeEnmeyDamage(100000);
    frames(1);
    ASSERT_NE(screen<SettlementView>("SettlementView"), nullptr);

    battletest::EventRecorder hits(EventNamePath::EnemyHurtDamageTextShow);
    bool taken = false;
    // The hook runs at the start of every frame; exchange returns the old flag while setting it,
    // so only the first call shoots and clicks.
    engine_.addFrameHook(engine::FramePhase::FrameStart, [&] {
        if (std::exchange(taken, true)) return;
        // The shot is placed on the enemy's own position, so a fixed step that still ran the
        // battle would score a hit.
        engine::GameObject* shot =
            PoolManager::getInstance().GetPoolObj(PoolType::zidan, "300", {2, 0});
        shot->getComponent<ZiDanBase>()->Init(player, "300");
        EXPECT_EQ(click("SettlementView", "n7"), "");
    });
    // One long frame: the click comes at its start and its fixed steps follow, with the scene
    // change still to come.
    engine_.runFrame(0.25f);
    ASSERT_TRUE(taken);
    EXPECT_TRUE(hits.payloads.empty());
    EXPECT_EQ(target->Hp(), hp);
    EXPECT_TRUE(poolsEmpty());  // nothing of the battle made pools again after the clearing
    frames(1);
    EXPECT_EQ(engine_.sceneName(), "GamePrepareScene");
    EXPECT_TRUE(poolsEmpty());
}

}  // namespace
