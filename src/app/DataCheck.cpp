/*
 * Picks a data folder, runs validateDataFolder on it while an engine over the chosen assets root
 * is alive, and turns the list of problems into printed lines and an exit status.
 */
#include "app/DataCheck.h"

#include <iostream>

#include "app/DesignSize.h"
#include "app/Paths.h"
#include "foundation/config/DataValidator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

int runDataCheck(const Options& options) {
    engine::EngineConfig config;
    config.designSize = kDesignSize;
    config.assetsDir = options.assetsDir.empty() ? defaultAssetsDir() : options.assetsDir;
    engine::Engine engine(config);  // templates are looked up under its assets folder
    // A folder given to --check-data wins over --data-dir; StreamingAssets is used when neither is
    // set.
    std::string dir = !options.checkDataDir.empty() ? options.checkDataDir
                      : !options.dataDir.empty()    ? options.dataDir
                                                 : engine::Resources::fullPath("StreamingAssets");
    auto problems = validateDataFolder(dir);
    for (const DataProblem& p : problems) std::cout << p.text() << '\n';
    return problems.empty() ? 0 : 1;
}
