/*
 * Loads the start scene into a test engine and checks what start-up leaves behind: the opened
 * screens, the role table, the shared package, the log and the single GameStart. ScreenRouter gets
 * callbacks that note screen names in opened_. The first load must do the whole start-up; a later
 * return to the scene must just open the main menu, and a problem in the data must not stop the
 * start.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/FoundationComponents.h"
#include "foundation/config/DataFolder.h"
#include "foundation/config/RoleConfig.h"
#include "foundation/startup/GameStart.h"
#include "foundation/startup/ScreenRouter.h"
#include "platform/audio/AudioComponents.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/UIPackage.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using testsupport::EngineTest;

class GameStartTest : public EngineTest {
protected:
    GameStartTest() : prefs_(folder_.file("prefs.json")) {
        audio::registerAudioComponents();
        registerFoundationComponents();
        store::SettingsStore::setCurrent(&prefs_);
        setDataFolder("");
        ScreenRouter::install({[this](const std::string& c) { opened_.push_back(c); },
                               [this](const std::string& c, const Boxed&) { opened_.push_back(c); },
                               [](const std::string&) {}});
    }
    ~GameStartTest() override {
        // The installed callbacks hold this fixture's address, so they are taken out before
        // opened_ goes.
        ScreenRouter::uninstall();
        store::SettingsStore::setCurrent(nullptr);
    }

    // A GameStart marked for destruction may still be among the roots, so such objects are left
    // out of the count.
    int startObjects() const {
        int n = 0;
        for (engine::GameObject* r : engine_.roots())
            if (r->getComponent<GameStart>() && !r->destroyRequested()) ++n;
        return n;
    }

    // folder_ must stay declared before prefs_: members are built in this order, and prefs_ takes
    // its path from folder_.
    testsupport::TempFolder folder_;
    store::SettingsStore prefs_;
    ui::GRoot root_;
    std::vector<std::string> opened_;
};

TEST_F(GameStartTest, FirstStartBringsTheGameUpAndOpensTheLoadingScreen) {
    testsupport::LogCapture log;
    engine::SceneManager::LoadScene("GamePrepareScene");
    ASSERT_NE(GameStart::Instance(), nullptr);
    EXPECT_EQ(opened_, std::vector<std::string>{"LoadingView"});
    EXPECT_NE(ui::UIPackage::GetByName("Assembly"), nullptr);
    EXPECT_FALSE(RoleConfig::getInstance().GetList().empty());  // the tables are loaded
    EXPECT_TRUE(log.contains("Use default data: PlayerGold"));
    EXPECT_FLOAT_EQ(root_.contentScaleFactor(), 1.0f);  // 1334 x 750 output
}

TEST_F(GameStartTest, ReturningToTheMenuSceneOpensTheMainMenuWithoutStartingAgain) {
    engine::SceneManager::LoadScene("GamePrepareScene");
    GameStart* first = GameStart::Instance();
    engine::SceneManager::LoadSceneAsync("FightScene");
    frames(1);
    EXPECT_EQ(GameStart::Instance(), first);  // kept across scene loads

    // What a second start-up would undo or redo: a role state set in the menus, the shared
    // package.
    RoleConfig::getInstance().GetList().at(1)->State = 1;
    ui::UIPackage::RemovePackage("Assembly");

    // Capture and clearing come after the first start, whose own default message and LoadingView
    // would otherwise be taken for a second start.
    testsupport::LogCapture log;
    opened_.clear();
    engine::SceneManager::LoadSceneAsync("GamePrepareScene");
    frames(2);
    EXPECT_EQ(opened_, std::vector<std::string>{"StartView"});
    EXPECT_EQ(GameStart::Instance(), first);
    EXPECT_EQ(startObjects(), 1);
    EXPECT_FALSE(log.contains("Use default data"));  // the profile was not loaded again
    EXPECT_EQ(RoleConfig::getInstance().GetList().at(1)->State, 1);  // nor the tables
    EXPECT_EQ(ui::UIPackage::GetByName("Assembly"), nullptr);        // nor the package
}

TEST_F(GameStartTest, EachDataProblemIsLoggedOnceAsAWarningAndStartUpGoesOn) {
    namespace fs = std::filesystem;
    testsupport::TempFolder data;
    // A copy is edited, so the source tables stay as they are. Changing the second role's id from
    // 2 to 7 breaks the run of ids at one place.
    fs::copy(std::string(SURVIVOR_SOURCE_DIR) + "/assets/StreamingAssets", data.path());
    std::string roles = data.read("Role.json");
    const std::string secondId = "\"Id\": 2";
    roles.replace(roles.find(secondId), secondId.size(), "\"Id\": 7");
    data.write("Role.json", roles);
    setDataFolder(data.path().string());

    testsupport::LogCapture log;
    engine::SceneManager::LoadScene("GamePrepareScene");
    // LoadScene has already read the tables by the time it returns, so the folder can be set back
    // here and the list still holds 7 below.
    setDataFolder("");

    // "#2" counts entries from one, so it is the same role as at(1) at the end.
    const std::string problem = "Role.json: #2: Id: is 7, expected 2 (ids are consecutive)";
    int found = 0;
    for (const auto& line : log.lines) {
        if (line.text.find("Role.json") == std::string::npos) continue;
        EXPECT_EQ(line.text, problem);
        EXPECT_EQ(line.level, engine::LogLevel::Warning);
        ++found;
    }
    EXPECT_EQ(found, 1);
    EXPECT_EQ(opened_, std::vector<std::string>{"LoadingView"});
    EXPECT_EQ(RoleConfig::getInstance().GetList().at(1)->Id, 7);  // the data is used as it is
}

}  // namespace
