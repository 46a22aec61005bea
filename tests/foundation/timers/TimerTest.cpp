#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/timers/Timer.h"
#include "foundation/timers/TimerManager.h"
#include "platform/base/Error.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

using testsupport::LogCapture;

namespace {

class Timers : public testsupport::EngineTest {
protected:
    void SetUp() override {
        manager = engine::GameObject::Create("TimerManager")->addComponent<TimerManager>();
        ASSERT_EQ(TimerManager::Instance(), manager);
    }

    // A callback that notes the frame it ran in.
    Timer::Callback note(std::vector<int>& calls) {
        return [&calls] { calls.push_back(engine::Time::frameCount()); };
    }

    TimerManager* manager = nullptr;
};

TEST_F(Timers, ACountedTimerCallsBackThatOftenAPeriodAndAFrameApartThenLeaves) {
    std::vector<int> calls;
    Timer::CreateTimer("305", 0, note(calls), 1.0f, 3, false, false);

    bool goneRightAfterThird = false;
    for (int frame = 0; frame < 300; ++frame) {
        frames(1);
        if (calls.size() == 3 && !goneRightAfterThird)
            goneRightAfterThird = !manager->TryGetTimer("305");
    }

    ASSERT_EQ(calls.size(), 3u);
    // The call comes on the frame after the countdown drops below zero, and the overshoot is lost.
    EXPECT_GE(calls[0], 61);
    // After 60 frames the countdown from 1.0 is near zero, and rounding decides whether it drops
    // below at frame 60 or 61; the call follows one frame later, at 61 or 62. The full period then
    // starts anew, so the gaps below have the same bounds.
    EXPECT_LE(calls[0], 62);
    for (int i = 1; i < 3; ++i) {
        EXPECT_GE(calls[i] - calls[i - 1], 61);
        EXPECT_LE(calls[i] - calls[i - 1], 62);
    }
    EXPECT_TRUE(goneRightAfterThird);
    EXPECT_TRUE(manager->SkillTimerDic.empty());
}

TEST_F(Timers, AnEndlessTimerStaysEndlessWhenItsCountIsUpdated) {
    std::vector<int> calls;
    Timer* timer = Timer::CreateTimer("305", 0, note(calls), 0.5f, 0, false, false);
    seconds(1.2f);
    ASSERT_EQ(calls.size(), 2u);

    // A count of 1 would end a counted timer after one more call; here it must have no effect. At
    // 16 to 17 frames a call, the 180 frames below bring at least 10 more, 12 with the first two.
    timer->UpdateTimer(0.25f, note(calls), 1);
    seconds(3);

    EXPECT_GE(calls.size(), 12u);
    EXPECT_TRUE(timer->isLoop);
    EXPECT_EQ(manager->GetTimer("305"), timer);
}

TEST_F(Timers, AFailingCallbackIsLoggedOnceAndEndsTheTimer) {
    LogCapture log;
    int calls = 0;
    Timer::CreateTimer(
        "305202", 0,
        [&] {
            ++calls;
            throw engine::Error("no such weapon");
        },
        0.1f, 0, false, false);

    seconds(2);

    // Two seconds at a period of 0.1 leave room for some fifteen calls; a single one shows that an
    // exception ends even an endless timer.
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(log.count("[Timer] call function error:no such weapon"), 1);
    EXPECT_EQ(log.lines.back().text, "[Timer] call function error:no such weapon");
    EXPECT_EQ(log.lines.back().level, engine::LogLevel::Info);
    EXPECT_FALSE(manager->TryGetTimer("305202"));
}

TEST_F(Timers, ARegisteredNameCannotBeCreatedAgain) {
    std::vector<int> first, second;
    Timer* timer = Timer::CreateTimer("305", 0, note(first), 1.0f, 0, false, false);
    // Ten frames bring the countdown to about 0.83, so a refused creation that reset it to 1.0 or
    // 0.1 would show.
    frames(10);
    float left = timer->duration;

    EXPECT_THROW(Timer::CreateTimer("305", 0, note(second), 0.1f, 2, false, false), engine::Error);

    EXPECT_EQ(manager->GetTimer("305"), timer);
    EXPECT_EQ(timer->duration, left);
    EXPECT_EQ(timer->setduration, 1.0f);
    EXPECT_TRUE(timer->isLoop);
    seconds(1.5f);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_TRUE(second.empty());
}

TEST_F(Timers, ANameIsFreeAgainOnceItsTimerHasLeft) {
    std::vector<int> calls;
    Timer::CreateTimer("305", 0, note(calls), 0.1f, 1, false, false);
    seconds(0.5f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NO_THROW(Timer::CreateTimer("305", 0, note(calls), 0.1f, 1, false, false));

    Timer* kept = manager->GetTimer("305");
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->destroyed);
    manager->RemoveTimer("305");  // unregistered at once, without being ended first
    EXPECT_FALSE(manager->TryGetTimer("305"));
    EXPECT_NO_THROW(Timer::CreateTimer("305", 0, note(calls), 0.1f, 1, false, false));
}

// Finished timers are set up again for later ones: a new timer keeps nothing of the old one
// (its name, count, clock, period, call), and one still running its call is not taken.
TEST_F(Timers, ATimerMadeAfterOthersEndedStartsAfresh) {
    std::vector<int> old, fresh, inner;
    Timer::CreateTimer("302202", 0, note(old), 0.1f, 2, true, true);
    frames(30);
    ASSERT_EQ(old.size(), 2u);
    ASSERT_FALSE(manager->TryGetTimer("302202"));

    Timer* timer = Timer::CreateTimer("308", 0, note(fresh), 0.5f, 0, false, false);
    EXPECT_EQ(timer->GetTimerID(), "308");
    EXPECT_TRUE(timer->isLoop);
    EXPECT_FALSE(timer->destroyed);
    EXPECT_FALSE(timer->isFrame);
    EXPECT_FALSE(timer->isUseRealTime);
    EXPECT_EQ(timer->setduration, 0.5f);
    seconds(1.2f);
    EXPECT_EQ(fresh.size(), 2u);
    EXPECT_EQ(old.size(), 2u);

    // A call that ends its own timer and starts the next under the same name, as a burst does
    // attack after attack: the next is a timer of its own and runs its course.
    int rounds = 0;
    std::function<void()> burst = [&] {
        if (++rounds > 3) return;
        manager->GetTimer("316202")->Destroy();
        manager->RemoveTimer("316202");
        Timer::CreateTimer("316202", 0, burst, 0.1f, 1, false, false);
        inner.push_back(engine::Time::frameCount());
    };
    Timer::CreateTimer("316202", 0, burst, 0.1f, 1, false, false);
    seconds(2);
    EXPECT_EQ(rounds, 4);
    EXPECT_EQ(inner.size(), 3u);
    EXPECT_FALSE(manager->TryGetTimer("316202"));
    EXPECT_EQ(manager->GetTimer("308"), timer);
}

TEST_F(Timers, NothingCountsDownWhileGameTimeStandsStill) {
    struct Case {
        const char* what;
        float timeScale;
        float period;
    };
    const Case cases[] = {
        {"paused game", 0.0f, 0.5f},
        {"period of exactly zero", 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> calls;
        engine::Time::setTimeScale(c.timeScale);
        Timer* timer = Timer::CreateTimer(c.what, 0, note(calls), c.period, 0, false, false);
        seconds(3);
        // A call needs a countdown below zero. Paused frames take nothing off 0.5, and a period of
        // exactly zero stays at zero, so neither timer is due.
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(timer->duration, c.period);
        manager->RemoveTimer(c.what);
    }

    // Back at full speed the countdown picks up where it stood.
    std::vector<int> calls;
    engine::Time::setTimeScale(0);
    Timer::CreateTimer("305", 0, note(calls), 0.5f, 0, false, false);
    seconds(1);
    engine::Time::setTimeScale(1);
    // 0.6 seconds is 36 frames and the call needs 31 or 32, so one fits. Had the paused second
    // counted too, there would be more.
    seconds(0.6f);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Timers, ACallbackThatCreatesATakenNameEndsItsOwnTimer) {
    // A weapon's cooldown starts an endless burst timer under its id + "202"; while that burst
    // still holds the name, the cooldown's next call fails and the cooldown ends.
    LogCapture log;
    int cooldowns = 0, bursts = 0;
    Timer::CreateTimer(
        "305", 0,
        [&] {
            ++cooldowns;
            Timer::CreateTimer(
                "305202", 0, [&] { ++bursts; }, 0.1f, 0, false, false);
        },
        0.5f, 0, false, false);

    // The cooldown runs at about frame 31 and starts the burst; at about frame 62 its second call
    // throws on the taken name, which ends the cooldown after two calls. The burst goes on.
    seconds(3);

    EXPECT_EQ(cooldowns, 2);
    EXPECT_FALSE(manager->TryGetTimer("305"));
    EXPECT_TRUE(manager->TryGetTimer("305202"));
    EXPECT_GT(bursts, 10);
    EXPECT_EQ(log.count("[Timer] call function error:"), 1);
    EXPECT_TRUE(log.contains("305202"));
}

TEST_F(Timers, CallbacksMayChangeTheRegistryDuringThePass) {
    std::vector<std::string> order;
    // "a" removes itself and the timer before it, and adds one that is due at once: the walk
    // neither skips "c" nor ticks anything twice, and the new timer runs in the same pass.
    Timer::CreateTimer(
        "before", 0, [&] { order.push_back("before"); }, 5.0f, 0, false, false);
    Timer::CreateTimer(
        "a", 0,
        [&] {
            order.push_back("a");
            manager->RemoveTimer("before");
            manager->RemoveTimer("a");
            Timer::CreateTimer(
                "new", 0, [&] { order.push_back("new"); }, -1.0f, 1, false, false);
        },
        0.04f, 0, false, false);
    Timer::CreateTimer(
        "c", 0, [&] { order.push_back("c"); }, 0.04f, 1, false, false);

    // The loop stops after the first frame that brought a call, so the three entries must come
    // from one pass. 0.04 is 2.4 frames, which makes "a" and "c" due together.
    int frame = 0;
    while (order.empty() && frame++ < 60) frames(1);

    EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "new"}));
    EXPECT_TRUE(manager->SkillTimerDic.empty());
}

TEST_F(Timers, StampsFollowTheChosenClock) {
    engine::Time::setTimeScale(0.5f);
    Timer* game = Timer::CreateTimer(
        "game", 0, [] {}, 10, 0, false, false);
    Timer* real = Timer::CreateTimer(
        "real", 0, [] {}, 10, 0, false, true);
    Timer* frame = Timer::CreateTimer(
        "frame", 2, [] {}, 10, 0, true, false);
    frames(60);

    // The last two arguments of CreateTimer pick the clock: frames, then real time, and game time
    // if both are false. Sixty frames at half speed are 0.5 of game time, 1.0 of real time and 60
    // on the frame clock.
    EXPECT_NEAR(game->GetPassTime(), 0.5f, 1e-3f);
    EXPECT_NEAR(real->GetPassTime(), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(frame->GetPassTime(), 60.0f);
    EXPECT_FLOAT_EQ(frame->nextTime, frame->startTime + 2);
}

TEST_F(Timers, TheManagerInstanceGoesWithItsObject) {
    engine::GameObject::Destroy(&manager->gameObject());
    frames(1);
    EXPECT_EQ(TimerManager::Instance(), nullptr);
    EXPECT_THROW(Timer::CreateTimer(
                     "305", 0, [] {}, 1, 0, false, false),
                 engine::Error);
}

}  // namespace
