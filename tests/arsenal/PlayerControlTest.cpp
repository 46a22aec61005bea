/*
 * Runs the player component frame by frame and checks its health, facing, movement, starting
 * weapon and death, together with the stick relay and the camera that work on it. Health changes
 * go through Hp(), which clamps the value and raises PlayerHpChange; death is noticed by a later
 * frame check, which opens the settlement screen. Timed behaviour is measured in frames at 60 per
 * second, and a time scale of 0 stands for a pause. Most tests build the player with makePlayer(),
 * while the death test sets one up itself on a screen fixture.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arsenal/ArsenalFixture.h"
#include "arsenal/CameraFollow.h"
#include "arsenal/PlayerControl.h"
#include "arsenal/YaoGan.h"
#include "foundation/events/EventNamePath.h"
#include "platform/input/Joystick.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/ui/GRoot.h"
#include "screens/FightView.h"
#include "screens/ScreenFixture.h"
#include "screens/ScreenRegistry.h"

namespace {

using arsenaltest::ArsenalTest;

class PlayerTest : public ArsenalTest {};

// Each defence point takes off a tenth of the damage, up to half, and the remaining loss is
// truncated. Defence 1 against 7 leaves 6.3, so 6 is lost; defence 8 against 25 is held at half,
// 12.5, so 12 is lost and 988 remains.
TEST_F(PlayerTest, DamageGoesThroughDefenceInSinglePrecision) {
    struct Case {
        int defend, damage, hpAfter;
    };
    const Case cases[] = {
        {0, 20, 980},
        {1, 7, 994},
        {8, 25, 988},
        {5, 10, 995},
        {9, 10, 995},
        {4, 10, 994},
        {0, 0, 1000},
        {3, 1, 1000},  // 0.7 truncates to no loss
        // The largest damage an enemy of the tables can deal, and the least (no data the
        // check passes has it): held, never wrapped.
        {0, 2147483647, 0},
        {9, 2147483647, 0},
        {0, -2147483647 - 1, 1000},
    };
    PlayerControl& player = makePlayer();
    auto& heard = listen(EventNamePath::PlayerHpChange);
    for (const Case& c : cases) {
        SCOPED_TRACE("defence " + std::to_string(c.defend) + ", damage " +
                     std::to_string(c.damage));
        // Setting the health raises the event as well, so the list is cleared after this and
        // before the hit. Otherwise the count of one below would fail.
        player.Hp(1000);
        player.player_defend = c.defend;
        heard.clear();
        player.PlayerTakeEnmeyDamage(c.damage);
        EXPECT_EQ(player.Hp(), c.hpAfter);
        ASSERT_EQ(heard.size(), 1u);  // also when nothing is lost
        EXPECT_EQ(heard[0].asInt(), c.hpAfter);
    }
}

// Listeners receive the clamped value, not the one passed in: 1500 is heard as 1000 and -20 as 0.
// Setting 0 again still raises the event, although nothing changes.
TEST_F(PlayerTest, HealthStaysWithinZeroAndTheMaximum) {
    PlayerControl& player = makePlayer();
    auto& heard = listen(EventNamePath::PlayerHpChange);
    player.Hp(1500);
    EXPECT_EQ(player.Hp(), 1000);
    player.Hp(-20);
    EXPECT_EQ(player.Hp(), 0);
    player.Hp(0);
    EXPECT_EQ(heard, (std::vector<Boxed>{1000, 0, 0}));
}

TEST_F(PlayerTest, RegenerationRunsAtOnceThenEverySecondAndNeverTopsUp) {
    PlayerControl& player = makePlayer();
    player.Hp(500);
    frames(1);
    EXPECT_EQ(player.Hp(), 510);  // the first tick comes at once
    // 40 frames are about 0.67 s, short of the next tick; 30 more make 1.17 s, which passes it
    // once.
    frames(40);
    EXPECT_EQ(player.Hp(), 510);
    frames(30);
    EXPECT_EQ(player.Hp(), 520);

    player.Hp(995);
    player.PlayerRecoveryHpTimer();
    EXPECT_EQ(player.Hp(), 995);  // 1005 would pass the maximum: nothing changes
    // 990 + 10 lands exactly on the maximum and is allowed, so the limit itself is included.
    player.Hp(990);
    player.PlayerRecoveryHpTimer();
    EXPECT_EQ(player.Hp(), 1000);
}

TEST_F(PlayerTest, RegenerationStandsStillWhilePaused) {
    PlayerControl& player = makePlayer();
    player.Hp(500);
    frames(1);
    engine::Time::setTimeScale(0);
    // 200 frames would be over three seconds of running time, enough for several ticks. The 70
    // frames after the pause bring just one, so paused time is not made up for.
    frames(200);
    EXPECT_EQ(player.Hp(), 510);
    engine::Time::setTimeScale(1);
    frames(70);
    EXPECT_EQ(player.Hp(), 520);
}

TEST_F(PlayerTest, TheSettlementGetsTheHudsClockWhenTheHudIsOpen) {
    ui::GRoot root;
    UIManager::install();
    // The settlement screen comes later: a stand-in on a component of the HUD's package.
    std::vector<Boxed> opened;
    auto previous = ScreenRegistry::instance().setFactory("SettlementView", [&opened] {
        auto row = *ScreenRegistry::instance().find("SettlementView");
        row.pkgName = "YXJM";
        row.winName = "YXJM_Component_KZTC";
        auto s = std::make_unique<screentest::ProbeScreen>(row);
        s->onConfig = [&opened](screentest::ProbeScreen& screen) {
            opened.push_back(screen.dataAtConfig);
        };
        return s;
    });
    PlayerControl& player = makePlayer();
    UIManager::getInstance().openUI("FightView");
    auto* hud = dynamic_cast<FightView*>(UIManager::getInstance().getUI("FightView"));
    ASSERT_NE(hud, nullptr);
    // 75 is a value the settlement can only get from the open HUD; it must appear as the second
    // entry of the data.
    hud->timervalue = 75;
    player.Hp(0);
    frames(1);
    EXPECT_EQ(opened, std::vector<Boxed>{Boxed::array({Boxed(1), Boxed(75), Boxed(0), Boxed(0)})});
    ScreenRegistry::instance().setFactory("SettlementView", std::move(previous));
    ScreenRouter::uninstall();
}

// The flag puts a floor of 1 under the health but does not freeze it: 5000 damage leaves 1, and a
// later Hp(700) is taken as it is.
TEST_F(PlayerTest, InvincibleHealthNeverDropsBelowOne) {
    PlayerControl::invincible = true;
    PlayerControl& player = makePlayer();
    player.PlayerTakeEnmeyDamage(5000);
    EXPECT_EQ(player.Hp(), 1);
    frames(3);
    EXPECT_FALSE(player.isdead);
    player.Hp(700);
    EXPECT_EQ(player.Hp(), 700);
}

TEST_F(PlayerTest, FacingFollowsTheStickAndStraightUpLooksLeft) {
    PlayerControl& player = makePlayer();
    engine::Vec3 authored = player.transform().localScale();
    ASSERT_GT(authored.x, 0);
    EXPECT_EQ(player.playerLeft, authored);
    EXPECT_EQ(player.playerRight, engine::Vec3(-authored.x, authored.y, authored.z));
    // Faces right on record, shown at the authored scale until the first move.
    EXPECT_EQ(player.nowplayerdirection, player.playerRight);
    EXPECT_EQ(player.transform().localScale(), authored);

    player.run(engine::Vec2(0.6f, 0.8f));
    EXPECT_EQ(player.transform().localScale(), player.playerRight);
    // The player faces right at this point, so the turn to the left shows that x = 0 counts as
    // left and does not keep the last facing.
    player.run(engine::Vec2(0, 1));
    EXPECT_EQ(player.nowplayerdirection, player.playerLeft);
    EXPECT_EQ(player.transform().localScale(), player.playerLeft);
    player.run(engine::Vec2(-1, 0));
    EXPECT_EQ(player.transform().localScale(), player.playerLeft);
}

TEST_F(PlayerTest, TheStickMovesThePlayerByPhysicsStepsAndReleaseStopsIt) {
    PlayerControl& player = makePlayer();
    engine::GameObject* stickObj = engine::GameObject::Create("New Joystick");
    auto* stick = stickObj->addComponent<input::Joystick>();
    auto* relay = engine::GameObject::Create("YaoGan")->addComponent<YaoGan>();
    EXPECT_EQ(YaoGan::Instance(), relay);
    // The relay already knows the player before the first frame, while its joystick is checked
    // after one frame has run.
    EXPECT_EQ(relay->MoveObj.get(), &player.gameObject());
    frames(1);
    ASSERT_EQ(relay->L_joystick, stick);

    auto* animator = player.gameObject().getComponent<engine::Animator>();
    relay->onMove(engine::Vec2(1, 0));
    frames(30);  // half a second of physics steps at 3.5 units a second
    EXPECT_TRUE(relay->playerrunning);
    EXPECT_TRUE(animator->GetBool("run"));
    float x = player.transform().position().x;
    // Half a second at 3.5 units a second is 1.75. The tolerance of 0.08 is a little more than one
    // frame's travel, 3.5 / 60 = 0.058, so a step falling just outside the window does not fail
    // the test.
    EXPECT_NEAR(x, 1.75f, 0.08f);
    EXPECT_NEAR(player.transform().position().y, 0, 1e-4);

    relay->onMoveEnd();
    EXPECT_FALSE(relay->playerrunning);
    EXPECT_EQ(relay->movevec2, engine::Vec2(0, 0));
    EXPECT_FALSE(animator->GetBool("run"));
    frames(10);
    EXPECT_NEAR(player.transform().position().x, x, 1e-4);  // nothing carries it on

    // A pause screen stops the stick while it is held.
    relay->onMove(engine::Vec2(0, -1));
    frames(2);
    // This goes further than onMoveEnd(): besides clearing the movement it disables the stick, so
    // a finger still held down cannot start it again.
    relay->UIStopYaogan();
    EXPECT_FALSE(stick->controlEnabled());
    EXPECT_FALSE(relay->playerrunning);
    EXPECT_EQ(relay->movevec2, engine::Vec2(0, 0));
}

TEST_F(PlayerTest, ThePlayerIsADynamicTriggerTaggedPlayerWithAHealthBarNode) {
    PlayerControl& player = makePlayer();
    engine::GameObject& obj = player.gameObject();
    EXPECT_TRUE(obj.compareTag("Player"));
    auto* body = obj.getComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
    auto* collider = obj.getComponent<engine::Collider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger());
    // The health bar node is looked up by its name, so renaming the child fails here.
    EXPECT_NE(obj.findChild("hpnode"), nullptr);
}

TEST_F(PlayerTest, TheCameraFollowsThePlayerAtDepthMinusTen) {
    PlayerControl& player = makePlayer();
    auto* follow = engine::GameObject::Create("Main Camera")->addComponent<CameraFollow>();
    follow->Player = engine::ObjectRef(&player.gameObject());  // no battle controller to ask
    // The second position has z = 7, which shows that the camera takes x and y from the player but
    // keeps its own depth. One frame must be enough for an exact match, so any smoothing would
    // fail.
    for (engine::Vec3 at : {engine::Vec3(3, -2, 0), engine::Vec3(-40.5f, 12, 7)}) {
        player.transform().setPosition(at);
        frames(1);
        EXPECT_EQ(follow->transform().position(), engine::Vec3(at.x, at.y, -10));
    }
}

TEST_F(PlayerTest, TheStartingWeaponArrivesAfterPointTwoSecondsOfGameTime) {
    PlayerControl& player = makePlayer();
    frames(11);  // 0.183 s
    EXPECT_FALSE(player.GetNowWeapon().contains("305"));
    frames(2);  // 0.217 s
    EXPECT_TRUE(player.GetNowWeapon().contains("305"));
    EXPECT_EQ(player.alreadyexistweaponidlist, std::vector<std::string>{"305"});
}

TEST_F(PlayerTest, TheStartingWeaponWaitsOutAPause) {
    PlayerControl& player = makePlayer();
    // 6 frames before the pause and 5 after it make 11, or 0.183 s, still short of 0.2 s. The last
    // 2 bring it to 13 frames, or 0.217 s. The 120 paused frames must count for nothing.
    frames(6);  // 0.1 s
    engine::Time::setTimeScale(0);
    frames(120);
    EXPECT_FALSE(player.GetNowWeapon().contains("305"));
    engine::Time::setTimeScale(1);
    frames(5);  // 0.183 s of game time
    EXPECT_FALSE(player.GetNowWeapon().contains("305"));
    frames(2);
    EXPECT_TRUE(player.GetNowWeapon().contains("305"));
}

// The settlement screen comes later: a stand-in on the screen fixtures records its openings.
class PlayerDeathTest : public screentest::ScreenTest {};

TEST_F(PlayerDeathTest, DeathOpensTheSettlementOnceWithTheLostPage) {
    std::vector<Boxed> opened;
    standIn("SettlementView", {},
            [&opened](screentest::ProbeScreen& screen) { opened.push_back(screen.dataAtConfig); });
    auto* player = engine::GameObject::Create("Player")->addComponent<PlayerControl>();
    player->initplayer(1000, 3.5f, 0, 10);
    std::vector<int> heard;
    EventUtil::AddListener(
        EventNamePath::PlayerHpChange,
        BasicEventHandler<int32_t>([&heard](int32_t hp) { heard.push_back(hp); }, player));
    player->PlayerTakeEnmeyDamage(5000);
    EXPECT_EQ(player->Hp(), 0);
    // Only the last value is compared, so earlier health events would not disturb the check.
    EXPECT_EQ(heard.back(), 0);
    EXPECT_FALSE(player->isdead);  // the frame check handles it

    frames(1);
    EXPECT_TRUE(player->isdead);
    // No battle controller here: the clock and totals read 0.
    EXPECT_EQ(opened, std::vector<Boxed>{Boxed::array({Boxed(1), Boxed(0), Boxed(0), Boxed(0)})});
    // A further hit on a dead player, followed by several frames, must not open the settlement a
    // second time.
    player->PlayerTakeEnmeyDamage(10);
    frames(5);
    EXPECT_EQ(opened.size(), 1u);
    // The listener holds a reference to the local `heard`, so it must be dropped before the test
    // returns.
    EventUtil::Clear();
}

}  // namespace
