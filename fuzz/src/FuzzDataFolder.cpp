#include "DataTrial.h"
#include "FolderImage.h"
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "LogWatch.h"
#include "support/TempFolder.h"

namespace fuzz {

namespace {
// Battle seconds each input that passes the check is played for.
constexpr double kPlaySeconds = 3;
}  // namespace

// The promise of `--check-data` over a folder made from the input (see FolderImage.h): data it
// refuses starts no battle and start-up says why, fault by fault; data it passes plays (a few
// seconds, every base weapon fitted in full, the bot answering the screens) without an error,
// a sanitizer report, a hang or a climb in memory. Templates are the shipped ones; one game
// stays for the process (DataTrial.h), so an input costs its check and its battle.
// The kept game comes up and plays the shipped data once: its music and sounds are made before
// the first input, whose time limit they would take.
void prepareDataFolder() {
    LogWatch log;
    checkPromise(tryDataFolderInKeptGame(sourceAssetsDir() + "/StreamingAssets", kPlaySeconds),
                 kPlaySeconds);
}

int fuzzDataFolder(const uint8_t* data, size_t size) {
    LogWatch log;
    testsupport::TempFolder folder;
    writeFolderImage(splitFolderImage(asText(data, size)), folder.path());
    DataTrial trial = tryDataFolderInKeptGame(folder.path().string(), kPlaySeconds);
    for (const std::string& fault : trial.checkFaults) checkMessage(fault, "validateDataFolder");
    checkPromise(trial, kPlaySeconds);
    log.check("validateDataFolder");
    return 0;
}

}  // namespace fuzz
