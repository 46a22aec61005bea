/*
 * Sets up the whole start scene for the menu tests and gives them short ways to look at it and
 * click through it. The constructor registers the components, points the process-wide settings,
 * data folder and screen manager at this test, and drives the UI root from the engine's frames;
 * the destructor takes those settings back. Tests usually begin with toTheMenu, then click by
 * screen name and child path and read the list of open screens.
 */
#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/FoundationComponents.h"
#include "foundation/config/DataFolder.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "foundation/save/GameData.h"
#include "platform/audio/AudioComponents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/InputComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GList.h"
#include "platform/ui/GLoader.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/ScreenDirectory.h"
#include "platform/ui/ScrollPane.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIPackage.h"
#include "screens/ChapterView.h"
#include "screens/GameComponents.h"
#include "screens/LevelTCView.h"
#include "screens/LevelsView.h"
#include "screens/LoadingView.h"
#include "screens/ScreenClick.h"
#include "screens/StartView.h"
#include "screens/UIManager.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace menutest {

// The start scene as the game runs it: the real assets and tables, a profile in a temporary
// folder, the UI root advanced by the engine's frames.
class MenuTest : public testsupport::EngineTest {
protected:
    MenuTest() : prefs_(folder_.file("prefs.json")) {
        engine::logging::setStderrEnabled(getenv("MENU_LOG") != nullptr);
        engine::registerPhysicsComponents();
        engine::registerRenderComponents();
        audio::registerAudioComponents();
        input::registerInputComponents();
        registerFoundationComponents();
        registerGameComponents();
        store::SettingsStore::setCurrent(&prefs_);
        // GameData is a singleton, so a role kept by an earlier test would otherwise still be
        // there.
        GameData::GetInstance().roleCache = RoleCache();  // a new profile: no battle role kept
        setDataFolder(std::string(SURVIVOR_SOURCE_DIR) + "/assets/StreamingAssets");
        // The root gets both real and game time, so it can still be driven at time scale 0.
        engine_.addFrameHook(engine::FramePhase::AfterUpdate, [this] {
            root_.update(engine::Time::unscaledDeltaTime(), engine::Time::deltaTime());
        });
        // The manager outlives each test; it is emptied before it is installed for this one.
        UIManager::getInstance().reset();
        UIManager::install();
    }
    ~MenuTest() override {
        // Runs while root_ and prefs_ still exist, since members are destroyed after this body.
        // The screens and the settings pointer must be let go before them.
        UIManager::getInstance().reset();
        setDataFolder("");
        store::SettingsStore::setCurrent(nullptr);
        engine::logging::setStderrEnabled(true);
    }

    static UIManager& manager() { return UIManager::getInstance(); }
    static std::vector<std::string> openScreens() {
        return ui::ScreenDirectory::current().openScreens();
    }
    template <class T>
    static T* screen(const std::string& name) {
        // Null when the screen isn't open or is of another type.
        return dynamic_cast<T*>(UIManager::getInstance().getUI(name));
    }
    std::string click(const std::string& screenName, const std::string& path) {
        // Returns an empty string when the click went through, which is what the tests compare
        // with.
        return screentest::clickOnScreen(root_, screenName, path);
    }
    int toasts() const {
        int n = 0;
        for (int i = 0; i < root_.numChildren(); ++i)
            if (root_.GetChildAt(i)->name == "TipsCom") ++n;
        return n;
    }
    // The first start up to the main menu.
    void toTheMenu() {
        engine::SceneManager::LoadScene("GamePrepareScene");
        // Loading takes about two seconds. A failed assertion below ends only this helper, not the
        // calling test.
        seconds(2.2f);
        ASSERT_EQ(openScreens(), std::vector<std::string>{"StartView"});
    }

    testsupport::TempFolder folder_;
    // Declared after folder_, because its path is taken from there during construction.
    store::SettingsStore prefs_;
    ui::GRoot root_;
};

}  // namespace menutest
