#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TreasureBoxFixture.h"
#include "arsenal/BoxAniView.h"
#include "arsenal/TreasureBoxAni.h"
#include "battle/BattleEnding.h"
#include "foundation/events/EventNamePath.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/ui/Transition.h"

namespace {

using battletest::EventRecorder;
using battletest::ScreenProbe;
using boxtest::State;

class TreasureBoxTest : public boxtest::BoxTest {
protected:
    // The screens the routing opened since the test began: "TreasureView" or "LevelUpView:1".
    static std::vector<std::string> routed() {
        std::vector<std::string> out;
        for (const ScreenProbe::Opening& o : ScreenProbe::openings()) {
            std::string entry = o.screen;
            if (o.data.is(Boxed::Kind::Int)) entry += ":" + std::to_string(o.data.asInt());
            out.push_back(entry);
        }
        return out;
    }
    // Runs frames until the game pauses; the game time that passed, or -1 after 2 s.
    double untilPaused() {
        double start = engine_.time();
        for (int i = 0; i < 120 && engine::Time::timeScale() != 0; ++i) frames(1);
        return engine::Time::timeScale() == 0 ? engine_.time() - start : -1;
    }
};

TEST_F(TreasureBoxTest, TheRoutingRuleChoosesTheRewardScreen) {
    const State g = State::growing, c = State::complete, s = State::super;
    struct Case {
        std::vector<std::pair<std::string, State>> weapons;
        const char* screen;
    };
    for (const Case& k : {
             Case{{{"305", g}, {"300", g}, {"310", g}}, "TreasureView"},  // a new weapon
             Case{{}, "TreasureView"},
             Case{{{"305", g}, {"300", c}, {"310", g}, {"315", g}}, "TreasureView"},  // compose
             Case{{{"302", s}, {"308", s}, {"313", s}, {"316", s}}, "TreasureView"},  // gold
             Case{{{"302", s}, {"308", s}, {"310", g}, {"315", g}}, "LevelUpView:1"},
             Case{{{"302", s}, {"308", s}, {"313", s}, {"315", g}}, "LevelUpView:1"},
             // The first complete one ends the count: it is composed whatever follows.
             Case{{{"302", s}, {"305", c}, {"310", g}, {"315", g}}, "TreasureView"},
         }) {
        own(k.weapons);
        ScreenProbe::openings().clear();
        TreasureBox::OpenRewardView();
        EXPECT_EQ(routed(), std::vector<std::string>{k.screen}) << k.weapons.size() << " weapons";
    }
}

TEST_F(TreasureBoxTest, TouchingABoxPausesAfterTheDelayAndTheOpeningRoutesAndUnlocks) {
    own({{"305", State::growing}});
    EventRecorder pickups(EventNamePath::PickUpTreasureBoxUpdate);
    engine::GameObject* box = dropBox(3, 0);
    frames(5);  // out of reach: nothing happens
    EXPECT_TRUE(box->getComponent<TreasureBox>()->canpickup);

    box->transform().setPosition({0, 0, 0});
    double paused = untilPaused();
    EXPECT_GE(paused, 0.1 - 1e-6);
    EXPECT_LE(paused, 0.5 + 2.0 / 60);
    EXPECT_TRUE(game->limittreasurebox());
    EXPECT_TRUE(open("BoxAniView"));
    EXPECT_FALSE(stick->controlEnabled());
    ASSERT_EQ(pickups.payloads.size(), 1u);
    EXPECT_EQ(pickups.payloads[0].asObject(), box);
    EXPECT_FALSE(box->activeSelf());  // back in its pool
    EXPECT_TRUE(routed().empty());

    // The opening plays on unscaled time, then hands over to the reward screen.
    BaseUI* opening = UIManager::getInstance().getUI("BoxAniView");
    EXPECT_FALSE(opening->canremovepackage);
    EXPECT_TRUE(opening->view->GetTransition("t0")->playing());
    seconds(2);
    EXPECT_FALSE(open("BoxAniView"));
    EXPECT_FALSE(game->limittreasurebox());
    EXPECT_EQ(routed(), std::vector<std::string>{"TreasureView"});
    EXPECT_EQ(engine::Time::timeScale(), 0);  // until the reward screen closes
}

TEST_F(TreasureBoxTest, OnlyThePlayerCollectsAndOnlyOnce) {
    engine::GameObject* box = dropBox(3, 0);
    engine::GameObject* other = engine::GameObject::Create("Stone");
    other->setTag("Enemy");
    other->addComponent<engine::Rigidbody2D>();
    other->addComponent<engine::Collider2D>()->setRadius(0.4f);
    other->transform().setPosition({3, 0, 0});
    // 40 frames are about 0.67 s, longer than the longest delay of 0.5 s, so a contact with the
    // enemy that counted would have paused the game by now.
    frames(40);
    EXPECT_TRUE(box->getComponent<TreasureBox>()->canpickup);
    EXPECT_EQ(engine::Time::timeScale(), 1);

    EventRecorder pickups(EventNamePath::PickUpTreasureBoxUpdate);
    box->transform().setPosition({0, 0, 0});
    ASSERT_GE(untilPaused(), 0);
    EXPECT_EQ(pickups.payloads.size(), 1u);
}

TEST_F(TreasureBoxTest, TwoBoxesWhoseWaitsEndInOneFrameOpenOnlyOne) {
    // A seed whose two delays lie within a thousandth of a second.
    uint64_t seed = 1;
    for (;; ++seed) {
        engine::Random::InitState(seed);
        float a = engine::Random::Range(0.1f, 0.5f);
        float b = engine::Random::Range(0.1f, 0.5f);
        // A frame lasts about 0.0167 s, so two delays less than 0.001 s apart almost surely run
        // out in the same one.
        if (std::fabs(a - b) < 1e-3f) break;
    }
    EventRecorder pickups(EventNamePath::PickUpTreasureBoxUpdate);
    engine::GameObject* first = dropBox(3, 0);
    engine::GameObject* second = dropBox(3, 0);
    first->transform().setPosition({0, 0, 0});
    second->transform().setPosition({0, 0, 0});
    // Seeding comes after the drops and moves, so that the next two draws are the two delays found
    // above; a draw in between would shift them apart.
    engine::Random::InitState(seed);  // both contacts begin in the next physics step
    ASSERT_GE(untilPaused(), 0);
    frames(1);
    ASSERT_EQ(pickups.payloads.size(), 1u);
    engine::GameObject* opened = pickups.payloads[0].asObject();
    // Which box wins is not fixed, so the loser is worked out from the payload.
    engine::GameObject* stranded = opened == first ? second : first;
    EXPECT_FALSE(opened->activeSelf());
    EXPECT_TRUE(stranded->activeSelf());
    EXPECT_FALSE(stranded->getComponent<TreasureBox>()->canpickup);

    seconds(2);
    EXPECT_EQ(routed(), std::vector<std::string>{"TreasureView"});
    // The reward screen closes: the stranded box stays where it is, never opened.
    engine::Time::setTimeScale(1);
    seconds(2);
    EXPECT_EQ(pickups.payloads.size(), 1u);
    EXPECT_TRUE(stranded->activeSelf());
    EXPECT_EQ(routed().size(), 1u);
}

TEST_F(TreasureBoxTest, ABoxTouchedAfterTheOpeningEndedOpensNormally) {
    EventRecorder pickups(EventNamePath::PickUpTreasureBoxUpdate);
    dropBox(0, 0);
    ASSERT_GE(untilPaused(), 0);
    seconds(2);
    engine::Time::setTimeScale(1);  // the reward screen closed
    // The pool may hand back the box used before, so its Init has to set canpickup again.
    engine::GameObject* later = dropBox(0, 0);
    EXPECT_TRUE(later->getComponent<TreasureBox>()->canpickup);  // a re-used box is re-armed
    ASSERT_GE(untilPaused(), 0);
    EXPECT_EQ(pickups.payloads.size(), 2u);
    EXPECT_TRUE(open("BoxAniView"));
}

TEST_F(TreasureBoxTest, ABoxTouchedJustBeforeTheLastBlowDoesNotOpenOverTheSettlement) {
    // The moment after the blow outlasts the longest wait of a touched box.
    auto* ending = camera->addComponent<BattleEnding>();
    ending->slowMotion = 1;
    ending->seconds = 0.99f;
    EventRecorder pickups(EventNamePath::PickUpTreasureBoxUpdate);
    engine::GameObject* box = dropBox(0, 0);
    frames(1);
    EXPECT_FALSE(box->getComponent<TreasureBox>()->canpickup);  // touched, waiting
    control->PlayerTakeEnmeyDamage(100000);
    for (int i = 0; i < 120 && !open("SettlementView"); ++i) frames(1);
    ASSERT_TRUE(open("SettlementView"));
    // Opened, its reward taken would set the battle running behind the settlement.
    EXPECT_TRUE(pickups.payloads.empty());
    EXPECT_FALSE(open("BoxAniView"));
    EXPECT_FALSE(game->limittreasurebox());
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(TreasureBoxTest, TheAnimationEndHandlerRoutesReleasesTheLockAndGoes) {
    own({{"302", State::super},
         {"308", State::super},
         {"310", State::growing},
         {"315", State::growing}});
    ASSERT_TRUE(game->takeTreasureBoxLock());
    engine::GameObject* ani = engine::GameObject::Create("BoxAni");
    ani->addComponent<TreasureBoxAni>()->TreasureBoxAniEnd();
    frames(1);
    EXPECT_EQ(routed(), std::vector<std::string>{"LevelUpView:1"});
    EXPECT_FALSE(game->limittreasurebox());
    EXPECT_EQ(engine::GameObject::Find("BoxAni"), nullptr);
}

}  // namespace
