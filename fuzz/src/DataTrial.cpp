/*
 * Plays a data folder in a headless game and judges the outcome. Both trial functions gather the
 * folder checker's faults and start-up's own, and hand a battle that started to the same scripted
 * fitting and bot run, recording everything in one DataTrial. One builds a new game for the call;
 * the other keeps a game in a function static, so it has to bring that game back to the start
 * scene and reset the data folder before returning. checkPromise then reads only the record and
 * throws at the first broken rule.
 */
#include "DataTrial.h"

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/AutoplayBot.h"
#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/ScriptCommands.h"
#include "app/ScriptDriver.h"
#include "battle/GameController.h"
#include "foundation/config/ConfigManager.h"
#include "foundation/config/DataFolder.h"
#include "foundation/config/DataValidator.h"
#include "foundation/config/WeaponConfig.h"
#include "foundation/config/WeaponTraits.h"
#include "foundation/startup/GameStart.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "screens/SettlementView.h"
#include "screens/UIManager.h"
#include "support/TempFolder.h"

namespace fuzz {
namespace {

// Two power levels, then one each of number, range, size and cooldown: every factor at once.
const char* const kAccessories[] = {"1000", "1000", "1001", "1002", "1003", "1004"};

// The commands that fit every base weapon in full from the tables just loaded: a part from
// each group of five, a different one for each weapon, so that between them the four weapons
// fit parts of every kind.
std::string fittingScript() {
    std::string script;
    const std::vector<std::string>& base = WeaponTraits::baseWeapons();
    for (std::size_t w = 0; w < base.size(); ++w) {
        const std::string& id = base[w];
        // The weapon comes first because the accessory and part commands after it name its id.
        script += "give weapon " + id + "\n";
        for (const char* kind : kAccessories) script += "give peijian " + id + " " + kind + "\n";
        const WeaponData& weapon = WeaponConfig::getInstance().DataRef(id);
        for (std::size_t group = 0; group < 3; ++group) {
            // Group g covers positions 5g to 5g+4, and the offset shifts with weapon and group:
            // weapon 0 takes 1, 7 and 13, weapon 3 takes 4, 5 and 11. A position past the end of a
            // shorter list is skipped.
            std::size_t at = 5 * group + (w + group + 1) % 5;
            if (at < weapon.Position.size())
                script += "give part " + id + " " + std::to_string(weapon.Position[at]) + "\n";
        }
    }
    return script;
}

// Keeps the order of the problems, which matters because checkPromise compares two such lists
// element by element.
std::vector<std::string> texts(const std::vector<DataProblem>& problems) {
    std::vector<std::string> out;
    for (const DataProblem& p : problems) out.push_back(p.text());
    return out;
}

// Error lines logged while it lives.
class ErrorLines {
public:
    ErrorLines() {
        // The sink holds this object's address, hence the deleted copies and the removal in the
        // destructor.
        sink_ = engine::logging::addSink([this](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) lines.emplace_back(text);
        });
    }
    ~ErrorLines() { engine::logging::removeSink(sink_); }
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    std::vector<std::string> lines;

private:
    int sink_ = 0;
};

Options trialOptions(const std::string& dataDir, const std::string& saveDir, bool battle) {
    Options options;
    options.headless = true;
    options.battle = battle;
    options.invincible = true;
    options.seed = 1;
    options.assetsDir = sourceAssetsDir();
    options.dataDir = dataDir;
    options.saveDir = saveDir;
    return options;
}

void runScript(Game& game, const std::string& script) {
    std::istringstream in(script);
    // The script's output is dropped, so callers judge by the game's state afterwards.
    std::ostringstream out;
    ScriptDriver(ScriptCommands::builtIn(), game, in, out).run();
}

// The running battle of data start-up passed: every base weapon fitted, then the bot.
void play(Game& game, double seconds, ErrorLines& errors, DataTrial& trial) {
    errors.lines.clear();  // start-up's own lines are the faults
    runScript(game, fittingScript());
    AutoplayBot bot(game, seconds);
    game.playAutoplay(bot);
    trial.botFailure = bot.failure();
    trial.result = bot.result().result;
    trial.battleSeconds = bot.result().seconds;
    // Takes the lines gathered so far; errors logged later, as while the kept game goes back to
    // its start scene, do not reach the trial.
    trial.errors = std::move(errors.lines);
}

}  // namespace

DataTrial tryDataFolder(const std::string& folder, double seconds) {
    DataTrial trial;
    // Declared before the game, so the save folder outlives it.
    testsupport::TempFolder saves;
    ErrorLines errors;
    registerComponentsOnce();
    Game game(trialOptions(folder, saves.path().string(), true));
    trial.checkFaults = texts(validateDataFolder(folder));
    trial.faults = texts(GameStart::dataFaults());
    trial.battleStarted = GameController::Instance() != nullptr;
    if (game.ready() && trial.battleStarted) play(game, seconds, errors, trial);
    return trial;
}

DataTrial tryDataFolderInKeptGame(const std::string& folder, double seconds) {
    static testsupport::TempFolder saves;
    // Built on the first call only. If the lambda throws, the static stays uninitialized and the
    // next call tries again.
    static std::unique_ptr<Game> game = [] {
        registerComponentsOnce();
        auto made = std::make_unique<Game>(trialOptions("", saves.path().string(), false));
        if (!made->ready()) throw std::logic_error("data trial: the shipped data did not start");
        return made;
    }();
    DataTrial trial;
    ErrorLines errors;
    setDataFolder(folder);
    trial.checkFaults = texts(validateDataFolder(folder));
    const bool passed = GameStart::checkData();
    trial.faults = texts(GameStart::dataFaults());
    // The tables are loaded only from a folder that passed; a refused one skips the battle and
    // leaves just its faults in the trial.
    if (passed) {
        ConfigManager::InitGameConfig();
        runScript(*game, "battle\n");
        trial.battleStarted = GameController::Instance() != nullptr;
        if (trial.battleStarted) play(*game, seconds, errors, trial);
        // Back to the start scene, whatever screen the bot stopped at.
        for (const char* screen : {"LevelUpView", "TreasureView", "BoxAniView"})
            UIManager::getInstance().closeIfOpen(screen);
        engine::Time::setTimeScale(1);
        // The battle may already be gone by now, so the return runs only while a controller
        // exists.
        if (GameController::Instance()) SettlementView::Backgamestart();
        runScript(*game, "frames 3\n");
    }
    setDataFolder("");
    return trial;
}

void checkPromise(const DataTrial& trial, double seconds) {
    auto fail = [](const std::string& why) { throw std::logic_error("data trial: " + why); };
    if (!trial.checkFaults.empty()) {
        if (trial.battleStarted) fail("refused data started a battle");
        // Compares count, order and text, so the same faults in another order also fail.
        if (trial.faults != trial.checkFaults)
            fail("start-up did not report the faults --check-data reports, one line each");
        return;
    }
    if (!trial.battleStarted) fail("data that passes the check started no battle");
    if (!trial.botFailure.empty()) fail("the battle did not go on: " + trial.botFailure);
    // The HUD counts whole seconds a tick behind the engine's clock; a boss killed early wins.
    if (trial.result != "won" && trial.battleSeconds + 1 < seconds)
        fail("the battle stopped at " + std::to_string(trial.battleSeconds) + " s of " +
             std::to_string(seconds) + " (" + trial.result + ")");
    if (!trial.errors.empty()) fail("the battle logged an error: " + trial.errors.front());
}

}  // namespace fuzz
