/*
 * Drives start-up by loading GamePrepareScene and checks what it leaves behind: tables, the shared
 * package, the start object and the screens asked for. The fixture's ScreenRouter callbacks record
 * screen names in opened_ instead of building screens, so a test compares that list. The tests
 * cover a first start, a return from another scene, and data the checks refuse. Router, store and
 * data folder are shared beyond the fixture, so they are set before a scene loads.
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
        // The installed callbacks capture this and write to opened_, so they must be gone before
        // the members are destroyed.
        ScreenRouter::uninstall();
        store::SettingsStore::setCurrent(nullptr);
    }

    int startObjects() const {
        int n = 0;
        // An object already marked for destruction can still be among the roots, so it is left out
        // of the count.
        for (engine::GameObject* r : engine_.roots())
            if (r->getComponent<GameStart>() && !r->destroyRequested()) ++n;
        return n;
    }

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
    // LoadSceneAsync needs frames to run before its effects can be checked; LoadScene above needs
    // none.
    frames(1);
    EXPECT_EQ(GameStart::Instance(), first);  // kept across scene loads

    // What a second start-up would undo or redo: a role state set in the menus, the shared
    // package.
    RoleConfig::getInstance().GetList().at(1)->State = 1;
    ui::UIPackage::RemovePackage("Assembly");

    testsupport::LogCapture log;
    // Drops the first start's LoadingView, so the list holds just what the return opens.
    opened_.clear();
    engine::SceneManager::LoadSceneAsync("GamePrepareScene");
    frames(2);
    EXPECT_EQ(opened_, std::vector<std::string>{"StartView"});
    EXPECT_EQ(GameStart::Instance(), first);
    // Instance() alone would not reveal a second start object beside the first, so the objects are
    // counted too.
    EXPECT_EQ(startObjects(), 1);
    EXPECT_FALSE(log.contains("Use default data"));  // the profile was not loaded again
    EXPECT_EQ(RoleConfig::getInstance().GetList().at(1)->State, 1);  // nor the tables
    EXPECT_EQ(ui::UIPackage::GetByName("Assembly"), nullptr);        // nor the package
}

// Data the checks refuse is never played: start-up says what is wrong, one error per fault, and
// goes no further (no table loaded, no screen opened).
TEST_F(GameStartTest, DataWithFaultsIsRefusedFaultByFaultAndNothingStarts) {
    namespace fs = std::filesystem;
    testsupport::TempFolder data;
    // Works on a copy, so the edits below never touch the source tree. Without the recursive
    // option, only the files directly in the folder are copied.
    fs::copy(std::string(SURVIVOR_SOURCE_DIR) + "/assets/StreamingAssets", data.path());
    // Replaces the first match only. If the text is not found, the assertion fails and names it,
    // but it leaves just this lambda; the test itself runs on.
    auto replace = [&](const std::string& file, const std::string& from, const std::string& to) {
        std::string text = data.read(file);
        ASSERT_NE(text.find(from), std::string::npos) << from;
        data.write(file, text.replace(text.find(from), from.size(), to));
    };
    replace("Role.json", "\"Id\": 2", "\"Id\": 7");
    // The lowest 32-bit integer is still a well-formed number, so it is the minimum of 1 that
    // refuses it, not the parser.
    replace("LevelUp.json", "\"fitexp\": 8", "\"fitexp\": -2147483648");
    setDataFolder(data.path().string());

    testsupport::LogCapture log;
    engine::SceneManager::LoadScene("GamePrepareScene");
    // Reset right after the load, before an ASSERT below could end the test with the folder still
    // set.
    setDataFolder("");

    // Two faults in two files show that checking goes on after the first. The order matters in the
    // comparison: LevelUp.json comes first although Role.json was edited first.
    const std::vector<std::string> faults = {
        "LevelUp.json: 1: fitexp: must be at least 1, is -2147483648",
        "Role.json: #2: Id: is 7, expected 2 (ids are consecutive)"};
    std::vector<std::string> logged;
    for (const auto& line : log.lines) {
        // Keeps the lines that name a data file, so other start-up output cannot disturb the
        // comparison.
        if (line.text.find(".json") == std::string::npos) continue;
        EXPECT_EQ(line.level, engine::LogLevel::Error) << line.text;
        logged.push_back(line.text);
    }
    EXPECT_EQ(logged, faults);
    ASSERT_EQ(GameStart::dataFaults().size(), faults.size());
    EXPECT_EQ(GameStart::dataFaults()[1].text(), faults[1]);
    EXPECT_TRUE(opened_.empty());
}

}  // namespace
