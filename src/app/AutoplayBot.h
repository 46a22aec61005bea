#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/AutoplayResult.h"
#include "app/BotSteering.h"
#include "app/BotStyle.h"

class Game;
namespace ui {
class GComponent;
}

// The built-in player of --autoplay and --balance. It sees the screens and the field as a
// player does and acts only through the joystick and touches (Game::moveStick, clickUi,
// tapUi): from the main menu through the first chapter's first level into the battle, every
// offer screen answered, to the settlement and back to the menu. It reads no clock: the same
// seed and data make the same run. The still style answers the same screens but never moves.
// On the way it notes what the balance runs measure: the lowest health, the first super
// weapon, the boss's arrival (its bar on the HUD) and how long it took to kill it.
class AutoplayBot {
public:
    AutoplayBot(Game& game, std::optional<double> maxSeconds, BotStyle style = BotStyle::Default);

    // Looks and acts; the game runs one frame after each call.
    void beforeFrame();
    bool done() const { return stage_ == Stage::Done; }
    // Why the run could not be played ("" when it was): menus that never led to a battle.
    const std::string& failure() const { return failure_; }
    const AutoplayResult& result() const { return result_; }

private:
    enum class Stage { Menu, Battle, Returning, Done };

    void menu();
    void battle();
    void steer();
    void levelUp(ui::GComponent& view);
    void treasure(ui::GComponent& view);
    // Notes how the battle ended, once, when the settlement first shows.
    void readSettlement(ui::GComponent& view);
    void settlement(ui::GComponent& view);
    void returning();
    // Every few frames on the same screen: touches before its opening animation ends miss.
    bool ready(const ui::GComponent* view, int everyFrames);
    // The name of the open screen that holds the battle, for a message.
    static std::string pausingScreen();
    // The open screen of those that pause the battle that lies on top of the others ("" when
    // none is open): the one a touch reaches.
    static std::string topPausingScreen();
    bool click(const std::string& path);
    void sample(bool force);
    // Every battle frame: the health low point, the first super weapon, the boss's arrival.
    void watch(double elapsed);
    void readBattle();
    void finish(const std::string& result);

    Game& game_;
    std::optional<double> maxSeconds_;
    BotStyle style_;
    Stage stage_ = Stage::Menu;
    std::string failure_;
    AutoplayResult result_;
    BotSteering steering_;
    int frame_ = 0;
    int stageFrame_ = 0;  // frames since the stage began
    double battleStart_ = 0;
    double lastBattleTime_ = -1;  // the battle clock as the frame before saw it
    int stillFrames_ = 0;         // frames the battle clock has stood still for
    double nextSample_ = 0;
    double healthLow_ = 1;  // the lowest share of maximum health since the last sample
    bool settlementRead_ = false;
    // The screen being answered and what was done on it.
    const ui::GComponent* screen_ = nullptr;
    int screenFrame_ = 0;
    int screenStep_ = 0;
    std::string chosen_;
    // The stick as last held (the bot moves it only when the direction changes).
    int heldDirection_ = -1;
};
