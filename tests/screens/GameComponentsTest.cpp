#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "foundation/FoundationComponents.h"
#include "foundation/config/DataFolder.h"
#include "foundation/startup/ScreenRouter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ScreenDirectory.h"
#include "screens/GameComponents.h"
#include "support/TempFolder.h"

namespace {

// The start-up as the game runs it, on the shipped assets and data (start-up plays no data
// that fails its checks): the game layer registered, then the menu scene, whose start-up
// object asks for the loading screen as it wakes.
class StartUpTest : public screentest::ScreenTest {
protected:
    StartUpTest()
        : ScreenTest(std::string(SURVIVOR_SOURCE_DIR) + "/assets"),
          prefs_(folder_.file("prefs.json")) {
        ScreenRouter::uninstall();
        registerFoundationComponents();
        registerGameComponents();
        store::SettingsStore::setCurrent(&prefs_);
        setDataFolder(std::string(SURVIVOR_SOURCE_DIR) + "/assets/StreamingAssets");
    }
    ~StartUpTest() override {
        setDataFolder("");
        store::SettingsStore::setCurrent(nullptr);
    }

    testsupport::TempFolder folder_;
    store::SettingsStore prefs_;
};

TEST_F(StartUpTest, TheFirstScreenRequestOfTheStartUpReachesTheManager) {
    standIn("LoadingView");
    engine::SceneManager::LoadScene("GamePrepareScene");
    ASSERT_NE(probe("LoadingView"), nullptr);
    EXPECT_TRUE(probe("LoadingView")->uiinitover);
    EXPECT_EQ(ui::ScreenDirectory::current().openScreens(),
              std::vector<std::string>{"LoadingView"});

    ScreenRouter::closeUI("LoadingView");  // as the loading screen leaves for the main menu
    EXPECT_EQ(UIManager::getInstance().getUI("LoadingView"), nullptr);
    EXPECT_TRUE(ui::ScreenDirectory::current().openScreens().empty());
}

}  // namespace
