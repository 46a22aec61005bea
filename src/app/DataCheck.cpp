#include "app/DataCheck.h"

#include <iostream>

#include "app/DesignSize.h"
#include "app/Paths.h"
#include "app/Registration.h"
#include "app/TemplateCheck.h"
#include "foundation/config/DataValidator.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

int runDataCheck(const Options& options) {
    engine::EngineConfig config;
    config.designSize = kDesignSize;
    config.assetsDir = options.assetsDir.empty() ? defaultAssetsDir() : options.assetsDir;
    engine::Engine engine(config);  // templates are looked up under its assets folder
    std::string dir = !options.checkDataDir.empty() ? options.checkDataDir
                      : !options.dataDir.empty()    ? options.dataDir
                                                 : engine::Resources::fullPath("StreamingAssets");
    auto problems = validateDataFolder(dir);
    // Templates and scenes say what is wrong through the log while they are built; those lines
    // are the problems printed below, not worth saying twice.
    engine::logging::setStderrEnabled(false);
    registerAllComponents();
    for (DataProblem& p : checkTemplatesAndScenes(config.assetsDir))
        problems.push_back(std::move(p));
    for (const DataProblem& p : problems) std::cout << p.text() << '\n';
    return problems.empty() ? 0 : 1;
}
