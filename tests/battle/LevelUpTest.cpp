#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "foundation/config/PlayerLevelUpConfig.h"
#include "foundation/events/EventNamePath.h"
#include "support/EngineFixture.h"

using battletest::BattleTest;
using battletest::EventRecorder;
using battletest::ScreenProbe;

namespace {

// Experience needed to leave the given level. It is counted from zero in each level, so reaching
// level 4 from level 1 takes need(1) + need(2) + need(3).
int need(int level) {
    return PlayerLevelUpConfig::getInstance().GetData(std::to_string(level)).fitexp;
}

// Sends the event of a closing level-up screen. No value acts like true and lets the next offer
// open; false suppresses it.
void closeLevelUp(std::optional<bool> data = std::nullopt) {
    EventUtil::SendMessage(EventNamePath::LevelUpViewCloseUpdate, data);
}

class LevelUps : public BattleTest {
protected:
    // The character owns "305"; `full` fills its slots so no level-up offer is left.
    void ownStartingWeapon(bool full) {
        // The guard avoids adding the weapon twice if the character already has it.
        if (!control->GetNowWeapon().contains("305")) control->AddWeapon("305", false, nullptr);
        Weapon* w = control->GetNowWeapon().find("305");
        // Leaves only this helper on failure; the calling test goes on.
        ASSERT_NE(w, nullptr);
        w->ispeijianfull = full;
        w->isblessingfull = full;
    }
};

TEST_F(LevelUps, TheBattleStartsAtLevelOneAndAnnouncesNoKills) {
    EXPECT_EQ(game->Lv(), 1);
    EXPECT_EQ(game->Exp(), 0);
    EXPECT_EQ(game->levelupneedexpnow, need(1));
    EXPECT_EQ(game->nowlevel, 101);
    EXPECT_TRUE(game->canlevelupopenview);
    EXPECT_FALSE(game->autopickgold);
    EXPECT_EQ(GameController::Instance(), game);
    EXPECT_EQ(game->Player.get(), player);

    // A second battle's controller: its start sends the kill total 0.
    EventRecorder kills(EventNamePath::DefeteNumUpate);
    engine::GameObject::Destroy(camera);
    // The destroyed controller gives up its Instance() only once a frame has run.
    frames(1);
    EXPECT_EQ(GameController::Instance(), nullptr);
    engine::GameObject* again = engine::GameObject::Create("Main Camera");
    again->addComponent<engine::Camera>()->setOrthographicSize(5);
    again->addComponent<GameController>();
    ASSERT_EQ(kills.payloads.size(), 1u);
    EXPECT_EQ(kills.payloads[0], Boxed(0));
}

TEST_F(LevelUps, ThreeLevelsAtOnceOpenTheOfferThreeTimes) {
    ownStartingWeapon(false);
    EventRecorder needs(EventNamePath::LevelUpUIUpdate);
    int total = need(1) + need(2) + need(3);
    // Exp(value) sets the experience and does not add to it. The first level is paid at once; the
    // rest waits behind the latch.
    game->Exp(total);

    EXPECT_EQ(openings("LevelUpView"), 1);
    EXPECT_EQ(game->Lv(), 2);
    EXPECT_EQ(game->Exp(), total - need(1));
    EXPECT_FALSE(game->canlevelupopenview);

    closeLevelUp();
    EXPECT_EQ(openings("LevelUpView"), 2);
    EXPECT_EQ(game->Lv(), 3);
    closeLevelUp();
    EXPECT_EQ(openings("LevelUpView"), 3);
    EXPECT_EQ(game->Lv(), 4);
    EXPECT_EQ(game->Exp(), 0);
    EXPECT_FALSE(game->canlevelupopenview);

    closeLevelUp();  // the third close: nothing earned any more
    EXPECT_EQ(openings("LevelUpView"), 3);
    EXPECT_EQ(game->Lv(), 4);
    EXPECT_TRUE(game->canlevelupopenview);
    // Each level announces the requirement of the level just reached, hence need(2) first and
    // need(4) last.
    EXPECT_EQ(needs.payloads, (std::vector<Boxed>{need(2), need(3), need(4)}));
}

TEST_F(LevelUps, ExperienceWhileTheLatchIsClosedWaitsForTheClose) {
    ownStartingWeapon(false);
    game->Exp(need(1));
    ASSERT_EQ(openings("LevelUpView"), 1);
    // The first level used up everything, so this leaves exactly the price of the second.
    game->Exp(game->Exp() + need(2));  // while the offer is open
    EXPECT_EQ(openings("LevelUpView"), 1);
    EXPECT_EQ(game->Lv(), 2);
    closeLevelUp();
    EXPECT_EQ(openings("LevelUpView"), 2);
    EXPECT_EQ(game->Lv(), 3);
}

TEST_F(LevelUps, WithEveryWeaponFullAutomaticGoldGivesOneBagAndAppliesTheLevels) {
    ownStartingWeapon(true);
    game->autopickgold = true;
    EventRecorder gold(EventNamePath::GetGoldUpdate);
    // Pays for one level and leaves 3 over, which must survive the level-up.
    game->Exp(need(1) + 3);
    EXPECT_EQ(game->Lv(), 2);
    EXPECT_EQ(game->Exp(), 3);
    ASSERT_EQ(gold.payloads.size(), 1u);
    EXPECT_GE(game->TotalGetGold(), 100);
    EXPECT_LE(game->TotalGetGold(), 260);
    EXPECT_TRUE(game->canlevelupopenview);  // the chain closed itself
    EXPECT_EQ(ScreenProbe::openings().size(), 0u);

    // Three levels more at once: one bag for the first, the others applied without screens.
    game->Exp(game->Exp() + need(2) + need(3) + need(4));
    EXPECT_EQ(game->Lv(), 5);
    EXPECT_EQ(game->Exp(), 3);
    // Two in total: one bag from the first gain and one for the three levels together.
    EXPECT_EQ(gold.payloads.size(), 2u);
    EXPECT_TRUE(game->canlevelupopenview);
    EXPECT_EQ(ScreenProbe::openings().size(), 0u);
}

TEST_F(LevelUps, WithoutAWeaponTheTreasureScreenOpensWithTrue) {
    ASSERT_EQ(control->GetNowWeapon().size(), 0);
    game->Exp(need(1));
    ASSERT_EQ(ScreenProbe::openings().size(), 1u);
    EXPECT_EQ(ScreenProbe::openings()[0].screen, "TreasureView");
    EXPECT_EQ(ScreenProbe::openings()[0].data, Boxed(true));
    EXPECT_EQ(game->Lv(), 2);
    // The gold belongs to the screen, so merely opening it pays nothing.
    EXPECT_EQ(game->TotalGetGold(), 0);
}

TEST_F(LevelUps, BeyondTheTableEachLevelLogsAndKeepsTheLastRequirement) {
    ownStartingWeapon(true);
    game->autopickgold = true;
    int last = 80;  // the shipped table's last level: 81 and beyond have no entry
    game->Lv(last);
    // The requirement is set by hand along with the level, so the gain below is measured against
    // level 80.
    game->levelupneedexpnow = need(last);
    testsupport::LogCapture log;
    // Pays for levels 81, 82 and 83 at the price of level 80. Each of them misses the table, hence
    // three log entries.
    game->Exp(3 * need(last));
    EXPECT_EQ(game->Lv(), last + 3);
    EXPECT_EQ(game->Exp(), 0);
    EXPECT_EQ(log.count("等级达到上限 无法查询到下一等级需要的经验值"), 3);
    EXPECT_EQ(game->levelupneedexpnow, need(last));
}

TEST_F(LevelUps, AHugeGainIsAppliedLevelByLevelWithoutDeepCalls) {
    ownStartingWeapon(true);
    game->autopickgold = true;
    testsupport::LogCapture log;
    game->Exp(1'000'000);
    EXPECT_GT(game->Lv(), 80);
    // A remainder below the requirement shows that no earned level is still waiting.
    EXPECT_LT(game->Exp(), game->levelupneedexpnow);
    EXPECT_TRUE(game->canlevelupopenview);
}

TEST_F(LevelUps, ACloseWithAnEarnedLevelOpensTheOfferUnlessItSaysFalse) {
    ownStartingWeapon(false);
    struct Case {
        std::optional<bool> data;
        int openings;  // of the offer, after the close
        bool latchOpen;
    };
    const Case cases[] = {{std::nullopt, 2, false}, {true, 2, false}, {false, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(boxedPayload(c.data).toJson());
        // The record of openings is shared by all cases, so it is emptied before each; level,
        // requirement and latch are reset for the same reason.
        ScreenProbe::openings().clear();
        game->Lv(1);
        game->levelupneedexpnow = need(1);
        game->canlevelupopenview = true;
        game->Exp(need(1) + need(2) + need(3) - 1);  // two levels and one short of a third
        ASSERT_EQ(openings("LevelUpView"), 1);
        closeLevelUp(c.data);
        EXPECT_EQ(openings("LevelUpView"), c.openings);
        // Whatever the close says, the second earned level is applied. Only the screen and the
        // latch differ.
        EXPECT_EQ(game->Lv(), 3);
        EXPECT_EQ(game->Exp(), need(3) - 1);
        // false applied the second level without a screen and, the third not earned, opened
        // the latch; otherwise the offer is open again and the latch stays closed.
        EXPECT_EQ(game->canlevelupopenview, c.latchOpen);
    }
}

TEST_F(LevelUps, TotalsAnnounceTheirNewValues) {
    EventRecorder gold(EventNamePath::GetGoldUpdate);
    EventRecorder kills(EventNamePath::DefeteNumUpate);
    EventRecorder exp(EventNamePath::PlayerExpUIUpdate);
    game->TotalGetGold(game->TotalGetGold() + 40);
    game->TotalDestroyEnemy(game->TotalDestroyEnemy() + 3);
    game->Exp(game->Exp() + 2);
    // The payload is the new total, not the amount added; they agree here because the totals start
    // at 0.
    EXPECT_EQ(gold.payloads, (std::vector<Boxed>{40}));
    EXPECT_EQ(kills.payloads, (std::vector<Boxed>{3}));
    EXPECT_EQ(exp.payloads, (std::vector<Boxed>{2}));
}

}  // namespace
