/*
 * Plays a recorded run again and returns the exit status of the process. The log is read first,
 * then the data is compared with the recorded checksum, then the recorded settings are laid out in
 * a temporary profile, and only then is the game built and given the log. A failure at any of
 * these steps returns 1.
 */
#include "app/ReplayRun.h"

#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "app/DataChecksum.h"
#include "app/Game.h"
#include "app/InputLog.h"
#include "app/Paths.h"
#include "app/StoreSnapshot.h"
#include "app/TemporaryFolder.h"
#include "platform/json/Json.h"

int runReplay(const Options& options) {
    InputLog log;
    try {
        log = InputLog::read(options.replay);
    } catch (const std::exception& e) {
        std::cerr << "survivor: " << e.what() << '\n';
        return 1;
    }
    std::string assetsDir = options.assetsDir.empty() ? defaultAssetsDir() : options.assetsDir;
    std::string dataDir =
        options.dataDir.empty() ? joinPath(assetsDir, "StreamingAssets") : options.dataDir;
    std::string checksum = dataChecksum(dataDir, assetsDir);
    if (checksum != log.dataChecksum) {
        std::cerr << "survivor: " << options.replay << " was recorded with other data (checksum "
                  << log.dataChecksum << ", this data " << checksum
                  << "): it would not play the same, so it is not replayed\n";
        return 1;
    }
    // Declared before the game and so destroyed after it: the folder object outlives the game that
    // uses its path.
    TemporaryFolder profile("survivor-replay");
    if (profile.path().empty()) {
        std::cerr << "survivor: cannot make a temporary folder for the replay's profile\n";
        return 1;
    }
    try {
        // Written before the game is built, so that the recorded settings are in place when it
        // starts.
        writeStoreFile(joinPath(profile.path(), "prefs.json"), json::parse(log.prefs, "prefs"));
    } catch (const std::exception& e) {
        std::cerr << "survivor: " << options.replay << ": " << e.what() << '\n';
        return 1;
    }
    // The caller's options are the base; what the log recorded about the start replaces them, and
    // the save folder becomes the temporary one.
    Options run = options;
    run.seed = log.seed;
    run.battle = log.battle;
    run.invincible = log.invincible;
    run.saveDir = profile.path();
    run.outputWidth = log.outputSize.x;
    run.outputHeight = log.outputSize.y;
    Game game(run);
    if (!game.ready()) return 1;
    return game.playBack(log);
}
