#pragma once

#include <memory>
#include <optional>
#include <string>

namespace engine {

class Prefab;

// Files of the assets folder, read through SDL_RWops so that a packaged build can read them
// from its archive. Paths are relative to the assets root, with '/' separators.
class Resources {
public:
    static std::string assetsDir();
    static std::string fullPath(const std::string& relative);
    static std::optional<std::string> readText(const std::string& relative);
    static std::optional<std::string> readFile(const std::string& fullPath);
    static bool exists(const std::string& relative);

    // A template under Resources/ by resource path ("Prefab/Enemy/1001" reads
    // Resources/Prefab/Enemy/1001.json); null when there is none. Loaded once, then cached.
    // A broken template file throws engine::Error naming the file and the place.
    static std::shared_ptr<const Prefab> LoadPrefab(const std::string& resourcePath);
};

}  // namespace engine
