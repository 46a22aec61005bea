#include "platform/engine/Resources.h"

#include <SDL.h>

#include <unordered_map>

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
    if (root.empty()) return relative;
    if (root.back() == '/') return root + relative;
    return root + "/" + relative;
}

std::optional<std::string> Resources::readFile(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return std::nullopt;
    Sint64 size = SDL_RWsize(rw);
    std::string data;
    if (size > 0) {
        data.resize(static_cast<std::size_t>(size));
        std::size_t got = SDL_RWread(rw, data.data(), 1, data.size());
        data.resize(got);
    } else {
        char buffer[4096];
        std::size_t got;
        while ((got = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) data.append(buffer, got);
    }
    SDL_RWclose(rw);
    return data;
}

std::optional<std::string> Resources::readText(const std::string& relative) {
    return readFile(fullPath(relative));
}

bool Resources::exists(const std::string& relative) {
    SDL_RWops* rw = SDL_RWFromFile(fullPath(relative).c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

std::shared_ptr<const Prefab> Resources::LoadPrefab(const std::string& resourcePath) {
    auto& cache = Engine::current().service<PrefabCache>().loaded;
    auto it = cache.find(resourcePath);
    if (it != cache.end()) return it->second;
    std::string relative = "Resources/" + resourcePath + ".json";
    auto text = readText(relative);
    std::shared_ptr<const Prefab> prefab;
    if (text) prefab = Prefab::fromText(*text, relative);
    cache.emplace(resourcePath, prefab);
    return prefab;
}

}  // namespace engine
