#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/RegularFile.h"

namespace engine {

class Prefab;

// Files of the assets folder, read through SDL_RWops so that a packaged build can read them
// from its archive. Paths are relative to the assets root, with '/' separators, and made of
// plain names only (AssetName): a path that could leave the folder is refused as if absent,
// with a warning from readText and an error from LoadPrefab.
class Resources {
public:
    static std::string assetsDir();
    static std::string fullPath(const std::string& relative);
    static std::optional<std::string> readText(const std::string& relative);
    // The same, for readers that report a refusal themselves: none only when nothing is there;
    // a refused path or file throws engine::Error naming it.
    static std::optional<std::string> readTextOrThrow(const std::string& relative);
    // The bytes of a regular file of at most maxBytes; none when there is no file at the path.
    // Anything else there (a folder, a FIFO, a device, a file over the limit, a read error)
    // throws engine::Error naming the file.
    static std::optional<std::string> readFileOrThrow(
        const std::string& fullPath, std::size_t maxBytes = RegularFile::kMaxBytes);
    // The same, for callers that treat a refused file like a missing one: the refusal is logged
    // once as a warning naming the file and why, and the result is none.
    static std::optional<std::string> readFile(const std::string& fullPath);
    // A regular file (or an entry of a packaged build's archive) is there.
    static bool exists(const std::string& relative);

    // A template under Resources/ by resource path ("Prefab/Enemy/1001" reads
    // Resources/Prefab/Enemy/1001.json); null when there is none. Loaded once, then cached.
    // A broken template file throws engine::Error naming the file and the place.
    static std::shared_ptr<const Prefab> LoadPrefab(const std::string& resourcePath);
};

}  // namespace engine
