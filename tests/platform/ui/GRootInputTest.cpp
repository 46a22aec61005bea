#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/base/Error.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GSlider.h"

using namespace ui;
using testsupport::LogCapture;
using uitest::UiTest;

namespace {

int countClicks(GObject* o, int& counter) {
    return o->onClick.Add([&counter] { ++counter; });
}

}  // namespace

TEST_F(UiTest, ClickReachesTheTopmostTouchableObjectOnly) {
    auto* view = show("Window");
    struct Case {
        const char* pressed;   // the child whose centre is touched
        const char* receiver;  // the child that gets the click
    };
    const Case cases[] = {
        {"ok", "ok"},
        {"under", "cover"},  // a panel lies over it
        {"hidden", "bg"},    // hidden: the touch goes to what is behind
        {"locked", "bg"},    // not touchable: likewise
    };
    for (auto& c : cases) {
        std::map<std::string, int> clicks;
        for (auto& child : view->children())
            child->onClick.Set([&clicks, n = child->name] { ++clicks[n]; });
        EXPECT_TRUE(press(centreOf(view->GetChild(c.pressed))));
        EXPECT_TRUE(release(centreOf(view->GetChild(c.pressed))));
        EXPECT_EQ(clicks, (std::map<std::string, int>{{c.receiver, 1}})) << c.pressed;
    }
}

TEST_F(UiTest, AComponentIsHitOnlyWhereItHasSomething) {
    auto* hud = show("Hud");
    hud->MakeFullScreen();
    // Empty parts of a full-screen HUD leave the touch to the game (the joystick).
    EXPECT_FALSE(press({600, 400}));
    EXPECT_FALSE(release({600, 400}));
    EXPECT_TRUE(press(centreOf(hud->GetChild("pause"))));
    EXPECT_TRUE(release(centreOf(hud->GetChild("pause"))));

    // A modal screen's background takes every touch, also over the HUD's button.
    auto* window = show("Window");
    int pauses = 0;
    countClicks(hud->GetChild("pause"), pauses);
    EXPECT_TRUE(press({600, 400}));
    EXPECT_TRUE(release({600, 400}));
    tapAt(centreOf(hud->GetChild("pause")));
    EXPECT_EQ(pauses, 0);

    // A screen that ignores touches lets them fall through to what is below.
    window->setTouchable(false);
    tapAt(centreOf(hud->GetChild("pause")));
    EXPECT_EQ(pauses, 1);
    EXPECT_FALSE(press({600, 400}));
}

// A screen that pauses the battle is modal: while it waits for its opening animation (not
// touchable) a touch aimed at the HUD's button below it is still its own, and so is one
// anywhere else, even outside the design's box; its own buttons work once it is touchable.
TEST_F(UiTest, AModalScreenTakesEveryTouchAimedBelowIt) {
    root_.setOutputSize(2340, 1080);  // a root wider than the design: margins at the sides
    auto* hud = show("Hud");
    hud->MakeFullScreen();
    int pauses = 0;
    countClicks(hud->GetChild("pause"), pauses);
    const engine::Vec2 pause = centreOf(hud->GetChild("pause"));
    // A finger already on the pause button as the screen opens lifts over the screen.
    EXPECT_TRUE(press(pause, 2));

    auto* window = show("Window");
    window->setModal(true);
    window->setTouchable(false);
    int oks = 0;
    countClicks(window->GetChild("ok"), oks);
    EXPECT_TRUE(release(pause, 2));
    for (engine::Vec2 at : {pause, centreOf(window->GetChild("ok")), engine::Vec2{-100, 375},
                            engine::Vec2{root_.width() - 5, 5}}) {
        EXPECT_TRUE(press(at)) << at.x << ", " << at.y;
        EXPECT_TRUE(move({at.x + 30, at.y}));  // the rest of the touch is the UI's too
        EXPECT_TRUE(release(at));
    }
    EXPECT_EQ(root_.hitTestPixel(root_.pixelTransform().apply(pause)), nullptr);
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(oks, 0);

    window->setTouchable(true);
    tapAt(centreOf(window->GetChild("ok")));
    tapAt(pause);  // lands on the screen's background
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(pauses, 0);

    // Hidden, or not modal, it no longer stands in the way.
    window->setVisible(false);
    tapAt(pause);
    EXPECT_EQ(pauses, 1);
    window->setVisible(true);
    window->setModal(false);
    window->setTouchable(false);
    tapAt(pause);
    EXPECT_EQ(pauses, 2);
}

TEST_F(UiTest, ClickNeedsDownAndUpOnTheSameObject) {
    auto* view = show("Window");
    GObject* ok = view->GetChild("ok");
    std::vector<std::string> events;
    ok->onTouchBegin.Add([&] { events.push_back("begin"); });
    ok->onTouchEnd.Add([&] { events.push_back("end"); });
    ok->onClick.Add([&] { events.push_back("click"); });

    press(centreOf(ok));
    EXPECT_TRUE(ok->asButton()->pressed());
    release(centreOf(view->GetChild("locked")));
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
    EXPECT_FALSE(ok->asButton()->pressed());

    // The press bubbles: the view hears the touch that began on its button.
    int viewBegins = 0;
    view->onTouchBegin.Add([&] { ++viewBegins; });
    tapAt(centreOf(ok));
    EXPECT_EQ(viewBegins, 1);
    EXPECT_EQ(events.back(), "click");
}

TEST_F(UiTest, TouchesOfTwoFingersAreKeptApart) {
    auto* view = show("Window");
    int oks = 0, covers = 0;
    countClicks(view->GetChild("ok"), oks);
    countClicks(view->GetChild("cover"), covers);
    press(centreOf(view->GetChild("ok")), 1);
    press(centreOf(view->GetChild("cover")), 2);
    release(centreOf(view->GetChild("cover")), 2);
    release(centreOf(view->GetChild("ok")), 1);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(covers, 1);

    press(centreOf(view->GetChild("ok")), 1);
    input::InputEvent focus;
    focus.type = input::InputEvent::Type::FocusLost;
    EXPECT_FALSE(root_.handle(focus));
    EXPECT_FALSE(release(centreOf(view->GetChild("ok")), 1));  // the touch was cancelled
    EXPECT_EQ(oks, 1);
}

TEST_F(UiTest, CheckButtonTogglesBeforeItsClickListenersRun) {
    auto* toggle = show("Window")->GetChild("auto")->asButton();
    std::vector<bool> seen;
    int changes = 0;
    toggle->onClick.Add([&] { seen.push_back(toggle->selected()); });
    toggle->onChanged.Add([&] { ++changes; });
    tapAt(centreOf(toggle));
    tapAt(centreOf(toggle));
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(changes, 2);
    toggle->setSelected(true);  // from code: no event
    EXPECT_EQ(changes, 2);
}

TEST_F(UiTest, SliderFollowsTheFinger) {
    auto* slider = show("Settings")->GetChild("n9")->asSlider();
    std::vector<double> changes;
    slider->onChanged.Add([&] { changes.push_back(slider->value()); });
    Vec2 left = slider->LocalToRoot({0, 10});
    press(left + Vec2{125, 0});
    move(left + Vec2{200, 0});
    move(left + Vec2{900, 0});  // past the end
    release(left + Vec2{900, 0});
    EXPECT_EQ(changes, (std::vector<double>{25, 40, 100}));
    slider->setValue(10);  // from code: no event
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(UiTest, ScreenMayCloseItselfFromItsOwnClickHandler) {
    auto* view = show("Window");
    Ref<GComponent> handle(view);
    GObject* ok = view->GetChild("ok");
    bool secondRan = false;
    ok->onClick.Add([&] { handle->Dispose(); });
    ok->onClick.Add([&] { secondRan = true; });
    tapAt(centreOf(ok));
    EXPECT_TRUE(secondRan);
    EXPECT_FALSE(handle);
    EXPECT_EQ(root_.numChildren(), 0);
}

TEST_F(UiTest, FailingListenerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    GObject* ok = show("Window")->GetChild("ok");
    int after = 0;
    ok->onClick.Add([] { throw engine::Error("no such weapon"); });
    ok->onClick.Add([&] { ++after; });
    tapAt(centreOf(ok));
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.contains("UI onClick of 'ok': no such weapon"));
}

TEST_F(UiTest, ClearingAComponentFromItsChildsHandlerIsSafe) {
    auto* view = show("Window");
    Ref<GObject> ok(view->GetChild("ok"));
    ok->onClick.Add([view] { view->RemoveChildren(); });
    tapAt(centreOf(ok.get()));
    EXPECT_FALSE(ok);
    EXPECT_EQ(view->numChildren(), 0);
    tapAt({700, 640});  // nothing left there to take it
}

// Handlers may free what was touched outright (RemoveChild and drop the result), not only
// dispose it: the rest of the click must not reach the freed objects.
TEST_F(UiTest, HandlerFreeingTheTouchedObjectsEndsTheClick) {
    struct Case {
        const char* child;  // what is tapped
        bool viaChanged;    // freed by the toggle's onChanged (before its onClick) or by onClick
    };
    const Case cases[] = {{"ok", false}, {"auto", true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.child);
        auto* view = show("Window");
        GObject* tapped = view->GetChild(c.child);
        Vec2 at = centreOf(tapped);
        auto freeView = [this, view] { root_.RemoveChild(view); };
        if (c.viaChanged)
            tapped->asButton()->onChanged.Add(freeView);
        else
            view->onClick.Add(freeView);
        tapAt(at);
        EXPECT_EQ(root_.numChildren(), 0);
    }
}

// A screen rebuilding its offers drops the old handlers of each section first.
TEST_F(UiTest, RemoveEventListenersSilencesEveryEventOfTheObject) {
    auto* view = show("Window");
    auto* toggle = view->GetChild("auto")->asButton();
    int heard = 0, viewHeard = 0;
    for (EventListener* e :
         {&toggle->onClick, &toggle->onTouchBegin, &toggle->onTouchEnd, &toggle->onChanged})
        e->Add([&] { ++heard; });
    view->onClick.Add([&] { ++viewHeard; });
    toggle->RemoveEventListeners();
    tapAt(centreOf(toggle));
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(toggle->selected());  // the button itself still works
    EXPECT_EQ(viewHeard, 1);          // and the click still reaches its parent

    toggle->onClick.Add([&] { ++heard; });  // new handlers after the removal are heard
    tapAt(centreOf(toggle));
    EXPECT_EQ(heard, 1);
}

TEST_F(UiTest, TheRootHearsEveryButtonClickOnceBeforeTheButtonsOwnListeners) {
    auto* view = show("Window");
    std::vector<std::string> heard;
    root_.onButtonClick.Add([&](EventContext& c) { heard.push_back("root " + c.initiator->name); });
    view->GetChild("ok")->onClick.Add([&] { heard.push_back("ok"); });
    tapAt(centreOf(view->GetChild("ok")));
    EXPECT_EQ(heard, (std::vector<std::string>{"root ok", "ok"}));

    heard.clear();
    tapAt(centreOf(view->GetChild("under")));  // the panel over it takes the touch
    tapAt({20, 700});                          // the bare background
    press(centreOf(view->GetChild("ok")));
    release(centreOf(view->GetChild("locked")));  // let go elsewhere: no click at all
    EXPECT_TRUE(heard.empty());
}
