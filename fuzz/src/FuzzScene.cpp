#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "LogWatch.h"
#include "app/DesignSize.h"
#include "platform/engine/Engine.h"
#include "support/TempFolder.h"

namespace fuzz {

// A scene file loaded the way the game loads its start scene, then run for one frame. The
// scene loader logs a broken object and goes on, so findings here are crashes and long lines.
int fuzzScene(const uint8_t* data, size_t size) {
    LogWatch log;
    registerComponentsOnce();
    testsupport::TempFolder assets;
    writeFile(assets.path() / "Scenes/Fuzz.json", asText(data, size));
    engine::Engine engine(engine::EngineConfig{assets.path().string(), kDesignSize});
    engine.loadSceneNow("Fuzz");
    engine.runFrame(1.0f / 60);
    log.check("scene load");
    return 0;
}

}  // namespace fuzz
