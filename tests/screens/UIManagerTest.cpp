/*
 * Exercises the life of a screen through the UIManager singleton on a live headless engine:
 * opening, reopening, closing, failing to open, and going away with a scene or an engine. Most
 * tests first swap probe screens in for the real classes, open them by class name and read back
 * what the probes recorded. The results are checked in the places that must agree: the manager's
 * Alluilist and uiList, the ScreenDirectory, the UI root and the engine's objects. Work that
 * belongs to a frame, such as a scene load or the end of a destroyed object, is let through with
 * frames() before the checks that need it. The last test needs no engine and compares the
 * registry's rows with the screens their factories make.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "foundation/events/EventUtil.h"
#include "foundation/startup/ScreenRouter.h"
#include "platform/base/Error.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GTween.h"
#include "platform/ui/ScreenDirectory.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIPackage.h"

namespace {

using screentest::ProbeScreen;
using screentest::ScreenTest;

// Catches engine::Error and nothing else, so any other exception escapes and fails the calling
// test. When nothing is thrown the placeholder text comes back, which makes an equality check
// against an expected message fail visibly.
std::string errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const engine::Error& e) {
        return e.what();
    }
    return "(no error)";
}

// Looks at root objects only and skips those already marked for destruction, which may still be
// listed until their frame is over. Unlike GameObject::Find it gives a count, so a leftover or a
// duplicate shows as a number.
int objectsNamed(const engine::Engine& e, const std::string& name) {
    int n = 0;
    for (engine::GameObject* o : e.roots())
        if (o->name() == name && !o->destroyRequested()) ++n;
    return n;
}

TEST_F(ScreenTest, OpeningBuildsTheViewAtItsLayerAndRegistersTheScreen) {
    standIns({"FightView", "WeaponView"});
    manager().openUI("WeaponView");  // layer 9999
    manager().openUI("FightView");   // layer 100, opened later

    ProbeScreen* fight = probe("FightView");
    // ASSERT rather than EXPECT, because the lines below dereference the pointer.
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(&fight->gameObject(), engine::GameObject::Find("FightView"));
    EXPECT_TRUE(fight->uiinitover);
    EXPECT_EQ(manager().Alluilist.at("FightView").get(), fight);
    ASSERT_TRUE(fight->view);
    EXPECT_EQ(fight->view->parent(), &root_);
    EXPECT_FLOAT_EQ(fight->view->x(), root_.width() / 2);
    EXPECT_FLOAT_EQ(fight->view->y(), root_.height() / 2);
    EXPECT_NE(fight->view->FindChild("clock"), nullptr);  // built from YXJM_Component_window

    // The higher layer stays on top of a screen opened after it.
    EXPECT_LT(root_.GetChildIndex(fight->view.get()),
              root_.GetChildIndex(probe("WeaponView")->view.get()));
    // The directory keeps the order of opening, not of layers: WeaponView (9999) comes first here
    // although it has the higher child index on the root.
    EXPECT_EQ(ui::ScreenDirectory::current().openScreens(),
              (std::vector<std::string>{"WeaponView", "FightView"}));
    EXPECT_EQ(ui::ScreenDirectory::current().view("FightView"), fight->view.get());
}

TEST_F(ScreenTest, EachScreenReceivesTheDataItsOpenerPassed) {
    standIns({"TreasureView", "LevelUpView", "SettlementView", "FightView"});
    manager().openUI("TreasureView", true);
    manager().openUI("LevelUpView", 1);
    manager().openUI("SettlementView", Boxed::array({1, 75, 30, 12}));
    manager().openUI("FightView");

    // The data is there before the screen configures itself.
    EXPECT_EQ(probe("TreasureView")->dataAtConfig, Boxed(true));
    EXPECT_EQ(probe("LevelUpView")->dataAtConfig, Boxed(1));
    EXPECT_EQ(probe("SettlementView")->data, Boxed::array({1, 75, 30, 12}));
    EXPECT_TRUE(probe("FightView")->data.isNone());
    // Data is kept in uiList under the class name followed by "_data". An opening without data
    // adds no such key, so the presence of the key itself tells the two cases apart.
    EXPECT_FALSE(manager().uiList.contains("FightView_data"));
    EXPECT_EQ(std::get<Boxed>(manager().uiList.at("TreasureView_data")), Boxed(true));
}

TEST_F(ScreenTest, NoneAndDestroyedObjectsAreNotStoredAsData) {
    standIn("TreasureView");
    engine::GameObject* box = engine::GameObject::Create("box");
    manager().openUI("TreasureView", Boxed(box));
    EXPECT_EQ(probe("TreasureView")->data.asObject(), box);

    // Closed before each new opening, so that the next check sees what that opening stored and not
    // an entry left by the one before.
    manager().closeUI("TreasureView");
    manager().openUI("TreasureView", Boxed());
    EXPECT_FALSE(manager().uiList.contains("TreasureView_data"));

    // The value has to be made while the box still exists. After the destroy and one frame it
    // refers to an object that is gone, and openUI must treat it like no data at all: no key
    // stored, none handed to the screen.
    Boxed gone(box);
    engine::GameObject::Destroy(box);
    frames(1);
    manager().closeUI("TreasureView");
    manager().openUI("TreasureView", gone);
    EXPECT_FALSE(manager().uiList.contains("TreasureView_data"));
    EXPECT_TRUE(probe("TreasureView")->data.isNone());
}

TEST_F(ScreenTest, ClosingDropsTheDataSoALaterOpeningGetsNone) {
    standIn("LevelUpView");
    manager().openUI("LevelUpView", 1);
    // This reference is kept across the close to watch the view: it turns false once the view is
    // disposed, even though the test still holds it.
    ui::Ref<ui::GComponent> view = probe("LevelUpView")->view;
    manager().closeUI("LevelUpView");

    EXPECT_EQ(manager().getUI("LevelUpView"), nullptr);
    EXPECT_FALSE(manager().uiList.contains("LevelUpView_data"));
    EXPECT_FALSE(view);  // disposed, off the root
    EXPECT_TRUE(ui::ScreenDirectory::current().openScreens().empty());
    frames(1);
    EXPECT_EQ(objectsNamed(engine_, "LevelUpView"), 0);

    // Opened with no argument after an opening with 1: had the old entry survived the close, the
    // screen would now read 1.
    manager().openUI("LevelUpView");
    ASSERT_NE(probe("LevelUpView"), nullptr);
    EXPECT_TRUE(probe("LevelUpView")->data.isNone());
}

TEST_F(ScreenTest, ClosingTwiceIsHarmlessButANeverOpenedClassIsAnError) {
    standIns({"SettingView", "FightView"});
    // Two states are kept apart in this test: a class that was never opened is an error, while one
    // opened and then closed gives a null pointer. closeUI reports the same message as getUI, with
    // getUI's name in it.
    EXPECT_EQ(errorOf([] { UIManager::getInstance().getUI("SettingView"); }),
              "UIManager.getUI: screen 'SettingView' was never opened");
    EXPECT_EQ(errorOf([] { UIManager::getInstance().closeUI("SettingView"); }),
              "UIManager.getUI: screen 'SettingView' was never opened");

    manager().openUI("SettingView");
    manager().openUI("FightView");
    manager().closeUI("SettingView");
    EXPECT_NO_THROW(manager().closeUI("SettingView"));
    EXPECT_EQ(manager().getUI("SettingView"), nullptr);
    EXPECT_NE(manager().getUI("FightView"), nullptr);  // the other screen is untouched
    EXPECT_EQ(ui::ScreenDirectory::current().openScreens(), std::vector<std::string>{"FightView"});
}

TEST_F(ScreenTest, OpeningAgainReplacesTheEntryAndClosingClosesTheNewOne) {
    standIn("FightView");
    manager().openUI("FightView");
    ProbeScreen* first = probe("FightView");
    manager().openUI("FightView");
    ProbeScreen* second = probe("FightView");
    ASSERT_NE(first, second);
    // The manager's map and the directory both have to move to the second instance. If one kept
    // the first, lookups by the same name would disagree.
    EXPECT_EQ(manager().Alluilist.at("FightView").get(), second);
    EXPECT_EQ(ui::ScreenDirectory::current().view("FightView"), second->view.get());

    // The first instance's object going later does not close the second.
    first->onDestroy();
    frames(1);
    // Clean-up of a replaced screen must check that it is still the registered one before it
    // removes anything. Going by class name alone, the first instance would take away the second's
    // entry and its directory row.
    EXPECT_EQ(manager().getUI("FightView"), second);
    EXPECT_EQ(ui::ScreenDirectory::current().openScreens(), std::vector<std::string>{"FightView"});
}

TEST_F(ScreenTest, MenuPackagesAreListedOnceForRemovalWhileTheSharedOneStays) {
    standIns({"LoadingView", "ChapterView", "LevelsView", "BoxAniView"});
    ui::UIPackage::AddPackage("uipk/Assembly");  // as the start-up does
    for (const char* c : {"LoadingView", "ChapterView", "LevelsView", "BoxAniView"})
        manager().openUI(c);
    // Four openings give two names, so a package is listed once however many screens use it.
    // Assembly was added directly and not through a menu screen's opening, and it stays out of the
    // list.
    EXPECT_EQ(manager().GetAllLoadPackage(), (std::vector<std::string>{"JZJM", "XZJM"}));

    // What the main menu does as it starts a battle.
    engine::SceneManager::LoadSceneAsync("FightScene");
    // The frame completes the scene load, which takes the open screens with it, so the packages
    // are removed after the views built from them are gone.
    frames(1);
    for (const std::string& p : manager().GetAllLoadPackage()) ui::UIPackage::RemovePackage(p);
    // Has to follow the removal loop, since it empties the very list the loop reads.
    manager().ResetAllLoadPackageNameList();

    EXPECT_TRUE(manager().GetAllLoadPackage().empty());
    EXPECT_EQ(ui::UIPackage::GetByName("JZJM"), nullptr);
    EXPECT_EQ(ui::UIPackage::GetByName("XZJM"), nullptr);
    EXPECT_NE(ui::UIPackage::GetByName("Assembly"), nullptr);
}

TEST_F(ScreenTest, AScreenDestroyedByASceneLoadCountsAsClosed) {
    standIn("LevelUpView");
    manager().openUI("LevelUpView", 1);
    ui::Ref<ui::GComponent> view = probe("LevelUpView")->view;

    engine::SceneManager::LoadSceneAsync("FightScene");
    frames(1);
    EXPECT_EQ(manager().getUI("LevelUpView"), nullptr);
    EXPECT_FALSE(manager().uiList.contains("LevelUpView_data"));
    // The key stays with a null pointer. That is why getUI above answers null instead of throwing
    // as it does for a class that was never opened.
    EXPECT_EQ(manager().Alluilist.at("LevelUpView").get(), nullptr);
    EXPECT_FALSE(view);  // not left on the root, which outlives the scene
    EXPECT_TRUE(ui::ScreenDirectory::current().openScreens().empty());
    EXPECT_NO_THROW(manager().closeUI("LevelUpView"));

    manager().openUI("LevelUpView");
    ASSERT_NE(probe("LevelUpView"), nullptr);
    EXPECT_TRUE(probe("LevelUpView")->data.isNone());
}

TEST_F(ScreenTest, AClosedScreenRunsNothingMoreInTheRestOfItsFrame) {
    // Closed by a touch at the start of a frame, the screen's object stays to the frame's end;
    // an event, a due call, a routine step or an Update in that time would find the view gone.
    standIn("FightView", {}, [](ProbeScreen& s) { s.keepBusy(); });
    manager().openUI("FightView");
    // Shared ownership keeps the counters readable after the screen itself has been deleted.
    std::shared_ptr<ProbeScreen::Busy> busy = probe("FightView")->busy;
    frames(2);
    EventUtil::SendMessage(ProbeScreen::kBusy);
    // These four checks prove that each kind of work really ran. Without them the equalities at
    // the end would also hold for counters that had stayed at zero.
    ASSERT_EQ(busy->heard, 1);
    ASSERT_GT(busy->ticks, 0);
    ASSERT_GT(busy->steps, 0);
    ASSERT_GT(busy->updates, 0);

    ProbeScreen::Busy before;
    bool closed = false;
    engine_.addFrameHook(engine::FramePhase::FrameStart, [&] {
        // The hook stays registered for later frames; the exchange lets it act once and leaves a
        // flag that shows it did run.
        if (std::exchange(closed, true)) return;
        manager().closeUI("FightView");
        // Copied after the close and before the message is sent, so anything the screen still does
        // in the rest of this frame makes a counter differ from its copy.
        before = *busy;
        EventUtil::SendMessage(ProbeScreen::kBusy);
    });
    frames(1);
    EXPECT_TRUE(closed);
    EXPECT_EQ(busy->heard, before.heard);
    EXPECT_EQ(busy->ticks, before.ticks);
    EXPECT_EQ(busy->steps, before.steps);
    EXPECT_EQ(busy->updates, before.updates);
    EXPECT_EQ(engine::GameObject::Find("FightView"), nullptr);
    EXPECT_FALSE(EventUtil::HasListener(ProbeScreen::kBusy));
}

TEST_F(ScreenTest, AListedClassNotBuiltYetLogsOneLineAndLeavesNothingBehind) {
    // Every listed class is built now: take one's factory away, as a new row would come.
    struct Unbuilt {
        // setFactory returns the factory it replaces. The registry is shared by the whole test
        // binary, so the destructor puts the factory back however the test ends.
        ScreenRegistry::Factory saved =
            ScreenRegistry::instance().setFactory("WeaponView", nullptr);
        ~Unbuilt() { ScreenRegistry::instance().setFactory("WeaponView", std::move(saved)); }
    } unbuilt;
    // A battle object that opens a screen still to be built from its frame step.
    class Opener : public engine::Behaviour {
    public:
        void Update() override {
            if (done_) return;
            // Set before the call, so the second of the two frames does not ask again; otherwise
            // two log lines would come instead of one.
            done_ = true;
            ScreenRouter::openUI("WeaponView", Boxed::array({1, 75, 30, 12}));
        }

    private:
        bool done_ = false;
    };
    engine::GameObject::Create("controller")->addComponent<Opener>();

    testsupport::LogCapture log;
    frames(2);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.count("WeaponView is not built yet"), 1);
    EXPECT_EQ(log.count("Update"), 0);  // nothing escaped the frame step
    EXPECT_EQ(objectsNamed(engine_, "WeaponView"), 0);
    EXPECT_FALSE(manager().uiList.contains("WeaponView_data"));
    // A throw and not a null: the failed opening must leave no entry behind, not even an empty
    // one.
    EXPECT_THROW(manager().getUI("WeaponView"), engine::Error);
}

TEST_F(ScreenTest, AnUnlistedClassIsAnErrorWithoutAnEmptyObject) {
    EXPECT_EQ(errorOf([] { UIManager::getInstance().openUI("NoSuchView"); }),
              "UIManager.openUI: no screen class 'NoSuchView'");
    EXPECT_THROW(manager().openUI("NoSuchView", 1), engine::Error);
    // The class has to be looked up before the data is stored or an object created, or a mistyped
    // name would leave one of them behind.
    EXPECT_FALSE(manager().uiList.contains("NoSuchView_data"));
    EXPECT_EQ(objectsNamed(engine_, "NoSuchView"), 0);

    std::string longName(500, 'x');
    std::string message = errorOf([&] { UIManager::getInstance().openUI(longName); });
    EXPECT_LT(message.size(), 120u);
}

TEST_F(ScreenTest, AScreenWhosePackageCannotBeReadIsLoggedAndDropped) {
    standIn("SettingView", [](ScreenRegistry::Entry& row) { row.pkgName = "NoSuchPackage"; });
    standIn("FightView", [](ScreenRegistry::Entry& row) { row.winName = "NoSuchComponent"; });
    testsupport::LogCapture log;
    // A static counter shared by all probes, so it is cleared before this test counts with it.
    ProbeScreen::startsWithoutView = 0;
    EXPECT_NO_THROW(manager().openUI("SettingView"));
    EXPECT_NO_THROW(manager().openUI("FightView"));

    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].text.find("Awake on 'SettingView'"), std::string::npos);
    EXPECT_NE(log.lines[0].text.find("uipk/NoSuchPackage.json"), std::string::npos);
    EXPECT_NE(log.lines[1].text.find("NoSuchComponent"), std::string::npos);
    // Gives a Start that was still pending the chance to run; without a frame the counter checked
    // at the end would prove nothing.
    frames(1);
    EXPECT_EQ(objectsNamed(engine_, "SettingView"), 0);
    EXPECT_EQ(objectsNamed(engine_, "FightView"), 0);
    EXPECT_EQ(root_.numChildren(), 0);
    EXPECT_THROW(manager().getUI("SettingView"), engine::Error);
    // The chapter screen's Start once reached for the view it did not have and crashed.
    EXPECT_EQ(ProbeScreen::startsWithoutView, 0);
}

TEST_F(ScreenTest, AScreenOpenedWhileTheGameIsPausedStillPlaysItsOpening) {
    int transitionDone = 0, tweenDone = 0, scaledDone = 0;
    standIn("LevelUpView", {}, [&](ProbeScreen& s) {
        s.view->GetTransition("t0")->Play([&] { ++transitionDone; });
        ProbeScreen::unscaled(s.view->GetChild("bg")->TweenFade(0.5f, 0.2f)).OnComplete([&] {
            ++tweenDone;
        });
        // A tween left on game time, to show that the game really stands still.
        s.view->TweenMoveX(0, 0.2f).OnComplete([&] { ++scaledDone; });
    });
    engine::Time::setTimeScale(0);
    manager().openUI("LevelUpView", 1);
    // Half a second is 30 frames of 1/60 s, well past the 0.2 s tweens, so a tween that has not
    // completed by then was held by the time scale.
    seconds(0.5f);

    EXPECT_EQ(transitionDone, 1);
    EXPECT_EQ(tweenDone, 1);
    EXPECT_EQ(scaledDone, 0);
    EXPECT_FLOAT_EQ(probe("LevelUpView")->view->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(probe("LevelUpView")->view->GetChild("bg")->alpha(), 0.5f);
}

TEST_F(ScreenTest, WhatTheManagerHeldEndsWithItsEngine) {
    standIn("FightView");
    {
        // Made while the fixture's own engine is alive. The screen opened below belongs to this
        // inner engine and ends with it at the closing brace.
        engine::Engine other(testsupport::engineConfig(std::string(SURVIVOR_SOURCE_DIR) +
                                                       "/tests/fixtures/screens"));
        manager().openUI("FightView", 1);
        ASSERT_NE(manager().getUI("FightView"), nullptr);
    }
    // The first object of this engine takes the slot the screen's object had in the other one.
    engine::GameObject::Create("unrelated");
    // Here the entry itself is gone, unlike after a close or a scene load, where the key remains
    // and getUI gives null.
    EXPECT_THROW(manager().getUI("FightView"), engine::Error);
    EXPECT_TRUE(manager().uiList.empty());
    EXPECT_TRUE(manager().Alluilist.empty());
    EXPECT_TRUE(manager().GetAllLoadPackage().empty());
    EXPECT_EQ(root_.numChildren(), 0);
}

// Every class with a factory makes a screen whose contract values are the ones its row lists.
TEST(ScreenRegistryTest, BuiltClassesMatchTheirRows) {
    for (const ScreenRegistry::Entry& row : ScreenRegistry::instance().entries()) {
        // A row may be listed before its class exists; it has nothing to compare yet.
        if (!row.factory) continue;
        std::unique_ptr<BaseUI> screen = row.factory();
        ASSERT_NE(screen, nullptr) << row.className;
        EXPECT_EQ(screen->className(), row.className);
        EXPECT_EQ(screen->pkgName(), row.pkgName) << row.className;
        EXPECT_EQ(screen->winName(), row.winName) << row.className;
        EXPECT_EQ(screen->zIndex(), row.zIndex) << row.className;
    }
    // A factory can be set or cleared only for a class that has a row, so even a null one for an
    // unknown name is refused.
    EXPECT_THROW(ScreenRegistry::instance().setFactory("NoSuchView", nullptr), engine::Error);
}

}  // namespace
