/*
 * Plays packaged transitions and code-made tweens on the fixture's root and checks how far they
 * have come after a counted number of frames. `uiSeconds` turns seconds into frames of 1/60 s, and
 * each frame hands `root_.update` an unscaled and a scaled step; a time scale of 0 stands for a
 * paused game. Time advances only in those calls, so the order of playing, stepping and checking
 * matters, and the waits run a few frames past an expected end to absorb rounding.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GTween.h"
#include "platform/ui/Transition.h"

using namespace ui;
using uitest::UiTest;

TEST_F(UiTest, OpeningTransitionCompletesWhileTheGameIsPaused) {
    auto* view = show("Window");
    int done = 0;
    view->GetTransition("t0")->Play([&] { ++done; });
    EXPECT_FLOAT_EQ(view->scaleX(), 0.5f);  // the first keyframe shows at once
    EXPECT_FLOAT_EQ(view->GetChild("title")->alpha(), 1.0f);

    // Three frames make 0.05 s and 21 more reach 0.4 s. The scaled step is 0 throughout, so
    // finishing here shows that `t0` runs on unscaled time.
    uiFrames(3, 0.0f);
    EXPECT_FLOAT_EQ(view->GetChild("title")->alpha(), 1.0f);  // its item starts at 0.1 s
    uiSeconds(0.35f, 0.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(view->GetTransition("t0")->playing());
    EXPECT_FLOAT_EQ(view->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(view->GetChild("title")->alpha(), 1.0f);
    uiSeconds(1);
    EXPECT_EQ(done, 1);
}

TEST_F(UiTest, TransitionOnScaledTimeWaitsForTheGame) {
    auto* view = show("Window");
    Transition* slow = view->GetTransition("slow");
    bool done = false;
    slow->Play([&] { done = true; });
    uiSeconds(2, 0.0f);
    EXPECT_FALSE(done);
    EXPECT_FLOAT_EQ(view->alpha(), 0.0f);
    uiSeconds(0.5f);
    // quadOut is 1 - (1 - t)^2, so t = 0.5 gives 0.75. Had the two paused seconds counted, the
    // fade would already be over.
    EXPECT_NEAR(view->alpha(), 0.75f, 0.05f);  // quadOut at half time
    uiSeconds(0.55f);
    EXPECT_TRUE(done);
}

TEST_F(UiTest, TransitionRepeatsDelaysAndStops) {
    auto* view = show("Window");
    Transition* t0 = view->GetTransition("t0");
    int done = 0;
    // Three runs after a 0.2 s delay share one callback: 0.8 s falls before the end of the last
    // run and 1.15 s after it. A callback for each run would already show at the first check.
    t0->Play(3, 0.2f, [&] { ++done; });
    uiSeconds(0.2f + 0.6f);
    EXPECT_EQ(done, 0);
    uiSeconds(0.35f);
    EXPECT_EQ(done, 1);

    t0->Play([&] { ++done; });
    t0->Stop();  // jumps to the end without the callback
    EXPECT_FLOAT_EQ(view->scaleX(), 1.0f);
    uiSeconds(1);
    EXPECT_EQ(done, 1);
    t0->Play([&] { ++done; });
    // With both arguments true the callback runs inside `Stop` itself, so `done` can be checked
    // without another frame.
    t0->Stop(true, true);
    EXPECT_EQ(done, 2);
}

TEST_F(UiTest, TransitionChangesPagesAndMovesChildren) {
    auto* view = show("Window");
    GObject* badge = view->GetChild("badge");
    view->GetTransition("page")->Play();
    // The page switches between 0.4 s and 0.6 s. The badge is hidden on page 0, so its visibility
    // shows that the switch reached the child and not just the controller.
    uiSeconds(0.4f);
    EXPECT_EQ(view->GetController("c1")->selectedIndex(), 0);
    uiSeconds(0.2f);
    EXPECT_EQ(view->GetController("c1")->selectedIndex(), 1);
    EXPECT_TRUE(badge->internalVisible());
    uiSeconds(0.25f);
    EXPECT_GT(badge->x(), 20);
    EXPECT_LT(badge->x(), 200);
    uiSeconds(0.3f);
    EXPECT_FLOAT_EQ(badge->x(), 200);
}

TEST_F(UiTest, ToastsDisposeThemselvesWhenTheirTransitionEnds) {
    // Each toast is its own component; two quick ones overlap and each goes on its own.
    for (int i = 0; i < 2; ++i) {
        auto* toast = show("Toast");
        root_.SetChildIndex(toast, 99999);
        Ref<GComponent> handle(toast);
        // The callback disposes the object whose transition is calling it. It holds a `Ref` by
        // value because it runs after this loop pass has ended, and `get()` is tested for null in
        // case the toast has gone by then.
        toast->GetTransition("t0")->Play([handle] {
            if (GComponent* t = handle.get()) t->Dispose();
        });
        uiSeconds(0.5f);
    }
    EXPECT_EQ(root_.numChildren(), 2);
    EXPECT_FLOAT_EQ(root_.GetChildAt(0)->alpha(), 1.0f);
    uiSeconds(0.55f);  // the first ends 1.5 s after it began, the second half a second later
    EXPECT_EQ(root_.numChildren(), 1);
    uiSeconds(0.5f);
    EXPECT_EQ(root_.numChildren(), 0);
}

TEST_F(UiTest, TweensOnGameTimeStandStillWhilePaused) {
    auto* view = show("Window");
    view->SetScale(0, 0);
    int done = 0;
    // Tweens follow the scaled step unless told otherwise, so the paused second leaves the scale
    // at 0; the 63 running frames after it cover the full second.
    view->TweenScale({0.7f, 0.7f}, 1).OnComplete([&] { ++done; });
    uiSeconds(1, 0.0f);
    EXPECT_FLOAT_EQ(view->scaleX(), 0.0f);
    uiSeconds(0.5f);
    EXPECT_GT(view->scaleX(), 0.0f);
    EXPECT_LT(view->scaleX(), 0.7f);
    uiSeconds(0.55f);
    EXPECT_FLOAT_EQ(view->scaleX(), 0.7f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(root_.tweens().activeCount(), 0u);
}

TEST_F(UiTest, UnscaledTweensRunWhilePaused) {
    auto* view = show("Window");
    view->TweenFade(0, 0.5f).SetIgnoreEngineTimeScale(true).SetEase(EaseType::Linear);
    uiSeconds(0.25f, 0.0f);
    EXPECT_NEAR(view->alpha(), 0.5f, 0.02f);
    uiSeconds(0.3f, 0.0f);
    EXPECT_FLOAT_EQ(view->alpha(), 0.0f);
}

TEST_F(UiTest, ChainedTweensGrowThenFadeADamageNumber) {
    auto* view = show("Window");
    GObject* number = view->GetChild("title");
    number->SetScale(0, 0);
    std::vector<std::string> steps;
    Ref<GObject> ref(number);
    // The second tween is made inside the first one's callback, so it starts when the growth ends.
    // After 61 frames the number is grown but not yet faded; 51 more cover the 0.8 s fade.
    number->TweenScale({0.7f, 0.7f}, 1).OnComplete([&, ref] {
        steps.push_back("grown");
        ref->TweenFade(0, 0.8f).OnComplete([&, ref] {
            steps.push_back("faded");
            ref->setVisible(false);
        });
    });
    uiSeconds(1.02f);
    EXPECT_EQ(steps, std::vector<std::string>{"grown"});
    EXPECT_FLOAT_EQ(number->alpha(), 1.0f);
    uiSeconds(0.85f);
    EXPECT_EQ(steps, (std::vector<std::string>{"grown", "faded"}));
    EXPECT_FALSE(number->visible());
    EXPECT_FLOAT_EQ(number->alpha(), 0.0f);
}

TEST_F(UiTest, TweenOfADisposedObjectEndsSilently) {
    auto* view = show("Window");
    bool called = false;
    view->GetChild("ok")->TweenMove({0, 0}, 1).OnComplete([&] { called = true; });
    view->GetChild("ok")->Dispose();
    // Runs past the tween's 1 s, so a completion that was merely late would show up too.
    uiSeconds(1.5f);
    EXPECT_FALSE(called);
    EXPECT_EQ(root_.tweens().activeCount(), 0u);
}

TEST_F(UiTest, RepeatingTweenWithYoyoEndsWhereItStarted) {
    float last = -1;
    int done = 0;
    // One repeat with yoyo means 0 to 10 and back, 1 s in all. At 0.75 s the way back is half
    // done, hence 5; completion comes once, after the return.
    GTween::To(0.0f, 10.0f, 0.5f)
        .SetEase(EaseType::Linear)
        .SetRepeat(1, true)
        .OnUpdate([&](GTweener& t) { last = t.value(); })
        .OnComplete([&] { ++done; });
    uiSeconds(0.5f + 0.25f);
    EXPECT_NEAR(last, 5, 0.4f);
    uiSeconds(0.3f);
    EXPECT_FLOAT_EQ(last, 0);
    EXPECT_EQ(done, 1);
}
