#include "FolderImage.h"
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "LogWatch.h"
#include "app/DesignSize.h"
#include "foundation/config/DataValidator.h"
#include "platform/base/Error.h"
#include "platform/engine/Engine.h"
#include "support/TempFolder.h"

namespace fuzz {

// `--check-data` over a folder made from the input (see FolderImage.h); references to object
// templates are looked up among the shipped ones. The validator reports problems, never throws.
int fuzzDataFolder(const uint8_t* data, size_t size) {
    LogWatch log;
    testsupport::TempFolder folder;
    writeFolderImage(splitFolderImage(asText(data, size)), folder.path());
    engine::Engine engine(engine::EngineConfig{sourceAssetsDir(), kDesignSize});
    for (const DataProblem& p : validateDataFolder(folder.path().string()))
        checkMessage(p.text(), "validateDataFolder");
    log.check("validateDataFolder");
    return 0;
}

}  // namespace fuzz
