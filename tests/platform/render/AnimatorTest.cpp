/*
 * Plays sprite animations built from prefab text and checks which frame shows, when timed events
 * run and which malformed states are refused. A test instantiates a template, lets engine time
 * pass with seconds() or frames(), then reads the sprite name that the Animator has put on the
 * SpriteRenderer. Events call operations by name on the Striker of the same object, which keeps a
 * list of the calls it got.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Error.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderFixture.h"

namespace {

// Records the operations its animation calls.
class Striker : public engine::Behaviour {
public:
    // Not cleared on deactivation, so a reused object goes on adding to the same list.
    std::vector<std::pair<std::string, int>> calls;  // name, frame
    // Operations are registered by name here, so they exist before the first event can call them.
    Striker() {
        registerOperation("AttackDelay", [this] {
            calls.emplace_back("AttackDelay", engine::Time::frameCount());
        });
        registerOperation("WeaponDisappear", [this] {
            calls.emplace_back("WeaponDisappear", engine::Time::frameCount());
            // Switches the object off from inside the Animator's own event call.
            gameObject().SetActive(false);  // back to its pool
        });
        registerOperation("Broken", [] { throw engine::Error("it broke"); });
    }
};

// Idle frames last 1 / 4 = 0.25 s and run frames 0.1 s, so a run pass takes 0.4 s. Both states
// loop, as a state does when loop is left out.
const char* kPlayer = R"({"name": "Player", "components": [
    {"type": "SpriteRenderer", "sprite": "art/red_square.svg"},
    {"type": "Animator", "parameters": {"run": false}, "states": [
        {"name": "idle", "when": {"run": false}, "frames": ["idle_0", "idle_1"], "fps": 4},
        {"name": "run", "when": {"run": true}, "frames": ["run_0", "run_1", "run_2", "run_3"], "fps": 10}]}]})";

// Three frames of 0.2 s last 0.6 s, so both events fall before the end. They are listed latest
// first, so time order has to come from the Animator.
const char* kStrike = R"({"name": "301", "components": [
    {"type": "SpriteRenderer"},
    {"type": "Striker"},
    {"type": "Animator", "states": [
        {"frames": ["s0", "s1", "s2"], "fps": 5, "loop": false,
         "events": [{"time": 0.55, "call": "WeaponDisappear"}, {"time": 0.3, "call": "AttackDelay"}]}]}]})";

class AnimatorTest : public testsupport::RenderTest {
protected:
    AnimatorTest() { engine::ComponentRegistry::instance().add<Striker>("Striker"); }
    static std::string shown(engine::GameObject* o) {
        return o->getComponent<engine::SpriteRenderer>()->sprite();
    }
};

TEST_F(AnimatorTest, RunParameterSwitchesBetweenFrameSets) {
    engine::GameObject* p = instantiate(kPlayer);
    auto* anim = p->getComponent<engine::Animator>();
    EXPECT_EQ(shown(p), "idle_0");  // the first frame shows at once
    seconds(0.26f);
    EXPECT_EQ(shown(p), "idle_1");
    anim->SetBool("run", true);
    EXPECT_TRUE(anim->GetBool("run"));
    frames(1);
    EXPECT_EQ(anim->currentState()->name, "run");
    EXPECT_EQ(shown(p), "run_0");
    seconds(0.35f);
    EXPECT_EQ(shown(p), "run_3");
    // 0.35 + 0.1 = 0.45 s is 0.05 s into the second pass.
    seconds(0.1f);
    EXPECT_EQ(shown(p), "run_0");  // loops
    anim->SetBool("run", false);
    frames(1);
    EXPECT_EQ(shown(p), "idle_0");  // a new state starts from its first frame
}

TEST_F(AnimatorTest, StandsStillAtTimeScaleZero) {
    engine::GameObject* p = instantiate(kPlayer);
    engine::Time::setTimeScale(0);
    seconds(2);
    EXPECT_EQ(shown(p), "idle_0");
    // The sprite alone would not tell: 2 s are four whole idle passes of 0.5 s, which lead back to
    // idle_0 even if time had run.
    EXPECT_FLOAT_EQ(p->getComponent<engine::Animator>()->stateTime(), 0);
    engine::Time::setTimeScale(1);
    seconds(0.26f);
    EXPECT_EQ(shown(p), "idle_1");
}

TEST_F(AnimatorTest, OneShotEventsCallTheObjectsOperationsOnceInTimeOrder) {
    engine::GameObject* o = instantiate(kStrike);
    auto* striker = o->getComponent<Striker>();
    seconds(0.28f);
    EXPECT_TRUE(striker->calls.empty());
    // 0.28 + 0.02 reaches 0.3 s, and an event is due as soon as its time is reached.
    seconds(0.02f);
    ASSERT_EQ(striker->calls.size(), 1u);
    EXPECT_EQ(striker->calls[0].first, "AttackDelay");
    // Well past the end at 0.6 s: a one-shot state must not run its events again.
    seconds(1);
    ASSERT_EQ(striker->calls.size(), 2u);
    EXPECT_EQ(striker->calls[1].first, "WeaponDisappear");
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(AnimatorTest, ReactivatedObjectPlaysItsAnimationAgain) {
    engine::GameObject* o = instantiate(kStrike);
    auto* striker = o->getComponent<Striker>();
    seconds(1);
    ASSERT_EQ(striker->calls.size(), 2u);
    o->SetActive(true);  // handed out by the pool again
    // Activation itself shows the first frame, before any time passes.
    EXPECT_EQ(shown(o), "s0");
    seconds(1);
    ASSERT_EQ(striker->calls.size(), 4u);
    EXPECT_EQ(striker->calls[2].first, "AttackDelay");
    EXPECT_EQ(striker->calls[3].first, "WeaponDisappear");
}

TEST_F(AnimatorTest, HoldsTheLastFrameOfAOneShotState) {
    engine::GameObject* o = instantiate(R"({"components": [{"type": "SpriteRenderer"},
        {"type": "Animator", "states": [{"frames": ["a", "b"], "fps": 10, "loop": false}]}]})");
    // Five times the 0.2 s length; a looping state would have wrapped back to its first frame.
    seconds(1);
    EXPECT_EQ(shown(o), "b");
    EXPECT_TRUE(o->getComponent<engine::Animator>()->finished());
}

TEST_F(AnimatorTest, LoopingEventsRunOncePerPass) {
    engine::GameObject* o =
        instantiate(R"({"components": [{"type": "SpriteRenderer"}, {"type": "Striker"},
        {"type": "Animator", "states": [{"frames": ["a", "b"], "fps": 10,
                                         "events": [{"time": 0.05, "call": "AttackDelay"}]}]}]})");
    // The event comes at 0.05, 0.25, 0.45, 0.65 and 0.85 s; the next, at 1.05 s, is out of reach.
    seconds(1);  // five passes of 0.2 s
    EXPECT_EQ(o->getComponent<Striker>()->calls.size(), 5u);
}

TEST_F(AnimatorTest, FailingOrMissingOperationsAreLoggedAndTheAnimationGoesOn) {
    testsupport::LogCapture log;
    engine::GameObject* o = instantiate(
        R"({"name": "fx", "components": [{"type": "SpriteRenderer"}, {"type": "Striker"},
        {"type": "Animator", "states": [{"frames": ["a", "b"], "fps": 10, "events": [
            {"time": 0, "call": "Broken"}, {"time": 0.01, "call": "Nobody"}, {"time": 0.02, "call": "AttackDelay"}]}]}]})");
    seconds(0.5f);
    EXPECT_EQ(log.count("Striker.Broken on 'fx': it broke"), 3);  // passes at 0, 0.2 and 0.4 s
    EXPECT_EQ(log.count("'Nobody'"), 1);                          // warned once, not on every pass
    // AttackDelay is due after Broken in each pass, so neither a throw nor an unknown name may
    // stop the events behind it.
    EXPECT_EQ(o->getComponent<Striker>()->calls.size(), 3u);
}

TEST_F(AnimatorTest, RejectsMalformedStates) {
    struct Case {
        const char* animator;
        const char* message;
    };
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so it has to be
    // refused rather than become infinity.
    const Case cases[] = {
        {R"("states": {})", "states: expected an array"},
        {R"("states": [{"fps": 4}])", "states[0].frames: expected a non-empty array"},
        {R"("states": [{"frames": [1]}])", "states[0].frames: expected a non-empty array"},
        {R"("states": [{"frames": ["a"], "fps": 0}])", "states[0].fps: expected a number above 0"},
        {R"("states": [{"frames": ["a"], "fps": 1e39}])",
         "states[0].fps: expected a number above 0"},
        {R"("states": [{"frames": ["a"], "events": [{"time": 1e39, "call": "x"}]}])",
         "states[0].events[0].time: expected a number >= 0"},
        {R"("states": [{"frames": ["a"], "when": {"run": 1}}])",
         "states[0].when.run: expected true or false"},
        {R"("states": [{"frames": ["a"], "events": [{"time": 1}]}])",
         "states[0].events[0]: expected"},
        {R"("parameters": {"run": "yes"})", "parameters.run: expected true or false"},
    };
    for (const Case& k : cases) {
        // Each fragment supplies the Animator's remaining fields; the closing brackets are added
        // after it, so a fragment must not close the object itself.
        std::string json = std::string(R"({"name": "Bad", "components": [{"type": "Animator", )") +
                           k.animator + "}]}";
        try {
            instantiate(json);
            ADD_FAILURE() << "accepted " << k.animator;
        } catch (const engine::Error& e) {
            EXPECT_NE(std::string(e.what()).find(k.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("test.json"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
