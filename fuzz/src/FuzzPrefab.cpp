#include <string>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "LogWatch.h"
#include "app/DesignSize.h"
#include "platform/base/Error.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"

namespace fuzz {

// An object template as the pools meet it: read, checked, built with every component class of
// the game, and run for one frame (components wake and start with the fields it gave them).
int fuzzPrefab(const uint8_t* data, size_t size) {
    LogWatch log;
    registerComponentsOnce();
    engine::Engine engine(engine::EngineConfig{sourceAssetsDir(), kDesignSize});
    try {
        auto prefab =
            engine::Prefab::fromText(std::string(asText(data, size)), "Resources/Prefab/Fuzz.json");
        prefab->instantiate(nullptr);
        engine.runFrame(1.0f / 60);
    } catch (const engine::Error& e) {
        checkMessage(e.what(), "Prefab");
    }
    log.check("Prefab");
    return 0;
}

}  // namespace fuzz
