#include "app/ReplayRun.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "app/CommandLine.h"
#include "app/DataChecksum.h"
#include "app/Game.h"
#include "app/InputLog.h"
#include "app/Paths.h"
#include "app/StoreSnapshot.h"
#include "platform/json/Json.h"

namespace {

// A folder of its own under the system's temporary folder, removed when the replay ends.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "survivor-replay-XXXXXX").string();
        if (ec) pattern = "/tmp/survivor-replay-XXXXXX";
        if (char* made = mkdtemp(pattern.data())) path_ = made;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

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
    TemporaryFolder profile;
    if (profile.path().empty()) {
        std::cerr << "survivor: cannot make a temporary folder for the replay's profile\n";
        return 1;
    }
    try {
        writeStoreFile(joinPath(profile.path(), "prefs.json"), json::parse(log.prefs, "prefs"));
    } catch (const std::exception& e) {
        std::cerr << "survivor: " << options.replay << ": " << e.what() << '\n';
        return 1;
    }
    Options run = options;
    run.seed = log.seed;
    run.battle = log.battle;
    run.invincible = log.invincible;
    run.saveDir = profile.path();
    Game game(run);
    if (!game.ready()) return 1;
    return game.playBack(log);
}
