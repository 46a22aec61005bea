#pragma once

#include <string>
#include <vector>

namespace fuzz {

// What the game does with a data folder, as `survivor --battle --invincible --data-dir DIR`
// does it: start-up checks the folder; data it refuses starts no battle, and data it passes
// is played. Each of the four base weapons is given in full (six accessories, the first part
// of each group) so that every number of the tables is used at once, then the built-in bot
// plays the battle for the given seconds, answering every screen.
struct DataTrial {
    std::vector<std::string> faults;       // what start-up logged: one line per fault
    std::vector<std::string> checkFaults;  // what `--check-data` says of the same folder
    bool battleStarted = false;
    std::string result;               // the bot's: "timeout" after the seconds, or "won"
    int battleSeconds = 0;            // the battle clock (the HUD's) where the bot stopped
    std::string botFailure;           // why the bot could not play on ("" when it could)
    std::vector<std::string> errors;  // error lines logged while the battle ran
};

DataTrial tryDataFolder(const std::string& folder, double seconds);

// The same trial in one game kept for the whole process, for the fuzz target: a new game makes
// its music and sounds again, seconds under the fuzzer's instrumentation. Start-up's own check
// (GameStart::checkData) runs on the folder; data it passes is loaded into the tables and
// played from the start scene as `battle` does, and the battle is left for the start scene
// again afterwards, as the pause screen's return does.
DataTrial tryDataFolderInKeptGame(const std::string& folder, double seconds);

// Throws std::logic_error when the trial broke the promise of docs/reliability.md: refused data
// that started a battle or was not refused fault by fault as `--check-data` reports it, or
// passed data whose battle did not go on (the bot stuck, the clock short of its seconds).
void checkPromise(const DataTrial& trial, double seconds);

}  // namespace fuzz
