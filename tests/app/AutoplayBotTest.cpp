#include "app/AutoplayBot.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/ScriptCommands.h"
#include "app/ScriptDriver.h"
#include "battle/GameController.h"
#include "platform/ui/ScreenDirectory.h"
#include "screens/UIManager.h"
#include "support/TempFolder.h"

namespace {

// The still bot in a real headless game, from the main menu into the battle.
class AutoplayBotTest : public ::testing::Test {
protected:
    AutoplayBotTest() : game_(options(folder_)), bot_(game_, 600.0, BotStyle::Still) {}

    static Options options(const testsupport::TempFolder& folder) {
        Options o;
        o.headless = true;
        o.seed = 1;
        o.saveDir = folder.path().string();
        o.assetsDir = std::string(SURVIVOR_SOURCE_DIR) + "/assets";
        return o;
    }

    // The bot acts before each frame, as Game::playAutoplay has it.
    void play(int frames) {
        for (int i = 0; i < frames && !bot_.done(); ++i) {
            bot_.beforeFrame();
            game_.runFrames(1);
        }
    }

    void script(const std::string& text) {
        std::istringstream in(text);
        std::ostringstream out;
        ASSERT_EQ(ScriptDriver(ScriptCommands::builtIn(), game_, in, out).run(), 0) << out.str();
    }

    static bool isOpen(const std::string& screen) {
        std::vector<std::string> open = ui::ScreenDirectory::current().openScreens();
        return std::find(open.begin(), open.end(), screen) != open.end();
    }

    void reachBattle() {
        ASSERT_TRUE(game_.ready());
        for (int i = 0; i < 60 && !GameController::Instance(); ++i) play(60);
        ASSERT_NE(GameController::Instance(), nullptr) << "the bot did not reach the battle";
        play(120);
    }

    testsupport::TempFolder folder_;
    Game game_;
    AutoplayBot bot_;
};

TEST_F(AutoplayBotTest, NoLevelUpOpensOnceTheBattleIsOverAndTheBotSettles) {
    reachBattle();
    // The character falls; experience earned after the blow (kills in the slow moment before
    // the settlement) opens no level-up: taken, it would set the battle running again.
    script("damage 100000\nframes 2\ngive exp 10\n");
    std::vector<std::string> open = ui::ScreenDirectory::current().openScreens();
    EXPECT_EQ(std::count(open.begin(), open.end(), "LevelUpView"), 0);

    play(60 * 60);
    ASSERT_TRUE(bot_.done());
    EXPECT_EQ(bot_.failure(), "");
    EXPECT_EQ(bot_.result().result, "lost");
}

TEST_F(AutoplayBotTest, TwoScreensAtOnceAreAnsweredFromTheTop) {
    reachBattle();
    // A level-up and a box in the same frame: the box's reward screen lies over the offer and,
    // as every pausing screen, takes each touch aimed below it.
    GameController& battle = *GameController::Instance();
    script("give exp " + std::to_string(battle.levelupneedexpnow - battle.Exp()) + "\nframes 1\n");
    ASSERT_TRUE(isOpen("LevelUpView"));
    UIManager::getInstance().openUI("TreasureView");
    ASSERT_TRUE(isOpen("TreasureView"));

    for (int i = 0; i < 60 * 20 && isOpen("TreasureView"); ++i) play(1);
    EXPECT_FALSE(isOpen("TreasureView")) << "the bot did not answer the screen on top";
    EXPECT_TRUE(isOpen("LevelUpView"));
    for (int i = 0; i < 60 * 20 && isOpen("LevelUpView"); ++i) play(1);
    EXPECT_FALSE(isOpen("LevelUpView"));
    EXPECT_EQ(bot_.failure(), "");
}

}  // namespace
