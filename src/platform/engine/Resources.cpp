/*
 * Finds asset files under the configured directory and reads them as text or as object templates.
 * Relative asset paths go through AssetName before they are joined to that directory, and reads
 * try the file system first, then SDL. The OrThrow readers return nothing for a missing file and
 * throw when a read is refused; the plain ones turn that error into a warning and return nothing
 * as well.
 */
#include "platform/engine/Resources.h"

#include <sys/stat.h>

#include <SDL.h>

#include <unordered_map>

#include "platform/base/AssetName.h"
#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/base/RegularFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"

namespace engine {
namespace {

struct PrefabCache : Service {
    std::unordered_map<std::string, std::shared_ptr<const Prefab>> loaded;
};

}  // namespace

std::string Resources::assetsDir() {
    return Engine::current().config().assetsDir;
}

std::string Resources::fullPath(const std::string& relative) {
    std::string root = assetsDir();
    // With no directory configured the path stays as given, relative to the working directory.
    if (root.empty()) return relative;
    if (root.back() == '/') return root + relative;
    return root + "/" + relative;
}

std::optional<std::string> Resources::readFileOrThrow(const std::string& path,
                                                      std::size_t maxBytes) {
    if (auto data = RegularFile::read(path, maxBytes)) return data;
    // Not on the file system: a packaged build finds it in its archive through SDL.
    std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> rw(SDL_RWFromFile(path.c_str(), "rb"),
                                                       SDL_RWclose);
    if (!rw) return std::nullopt;
    Sint64 size = SDL_RWsize(rw.get());
    if (size < 0 || static_cast<unsigned long long>(size) > maxBytes) {
        throw Error("cannot read " + path + ": its size is unknown or more than the limit of " +
                    std::to_string(maxBytes) + " bytes");
    }
    std::string data(static_cast<std::size_t>(size), '\0');
    // Items are one byte long here, so the returned count is in bytes and a short read trims the
    // string to what really arrived.
    data.resize(SDL_RWread(rw.get(), data.data(), 1, data.size()));
    return data;
}

std::optional<std::string> Resources::readFile(const std::string& path) {
    try {
        return readFileOrThrow(path);
    } catch (const Error& e) {
        LogWarning(e.what());
        return std::nullopt;
    }
}

std::optional<std::string> Resources::readText(const std::string& relative) {
    if (std::string problem = AssetName::pathProblem(relative); !problem.empty()) {
        LogWarning("asset " + problem);
        return std::nullopt;
    }
    return readFile(fullPath(relative));
}

std::optional<std::string> Resources::readTextOrThrow(const std::string& relative) {
    AssetName::requirePath(relative, "asset");
    return readFileOrThrow(fullPath(relative));
}

bool Resources::exists(const std::string& relative) {
    if (!AssetName::isPath(relative)) return false;
    const std::string path = fullPath(relative);
    struct stat info {};
    // A path that exists but is no regular file, such as a directory, answers false at once,
    // without a look in the archive.
    if (::stat(path.c_str(), &info) == 0) return S_ISREG(info.st_mode);
    // Not on the file system: perhaps in a packaged build's archive.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

std::shared_ptr<const Prefab> Resources::LoadPrefab(const std::string& resourcePath) {
    auto& cache = Engine::current().service<PrefabCache>().loaded;
    auto it = cache.find(resourcePath);
    if (it != cache.end()) return it->second;
    AssetName::requirePath(resourcePath, "template");
    std::string relative = "Resources/" + resourcePath + ".json";
    auto text = readTextOrThrow(relative);
    std::shared_ptr<const Prefab> prefab;
    if (text) prefab = Prefab::fromText(*text, relative);
    // A missing file is cached as null, so it is not looked for again and callers must expect a
    // null template. A description that fails its checks throws before this line, so the next call
    // reads the file afresh.
    cache.emplace(resourcePath, prefab);
    return prefab;
}

}  // namespace engine
