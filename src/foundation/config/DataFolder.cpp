#include "foundation/config/DataFolder.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace {

std::string& chosenFolder() {
    static std::string dir;
    return dir;
}

}  // namespace

void setDataFolder(std::string dir) {
    chosenFolder() = std::move(dir);
}

std::string dataFolder() {
    if (!chosenFolder().empty()) return chosenFolder();
    // Resolved on every call so that it follows the running engine's assets root.
    if (engine::Engine::currentOrNull()) return engine::Resources::fullPath("StreamingAssets");
    return engine::EngineConfig{}.assetsDir + "/StreamingAssets";
}

std::optional<std::string> readDataFile(const std::string& path) {
    return engine::Resources::readFile(dataFolder() + "/" + path);
}
