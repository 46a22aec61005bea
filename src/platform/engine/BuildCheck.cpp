/*
 * Checks templates and scenes by really building them and returns what went wrong as text. Both
 * entry points pass a build step to one helper, which sets up the scratch engine, the holder and a
 * log sink around it. Thrown errors and logged warnings land in the same list, and the caller's
 * inspection runs only if that list is still empty after the build.
 */
#include "platform/engine/BuildCheck.h"

#include <functional>

#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneFile.h"

namespace engine {
namespace {

// Runs build in a scratch engine of the same assets, under an inactive holder object, and
// collects what went wrong. The scratch engine takes every object it made with it.
std::vector<std::string> problemsOf(
    const std::string& file,
    const std::function<void(GameObject& holder, std::vector<std::string>& problems)>& build) {
    std::vector<std::string> problems;
    Engine scratch(Engine::current().config());
    // Added after the scratch engine is made, so messages from its construction are not collected;
    // removed below while the list it refers to still exists.
    int sink = logging::addSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Info) return;
        std::string line(text);
        // rfind at position 0 tests the start only: a line that already begins with the file stays
        // as it is, another gets it in front.
        problems.push_back(line.rfind(file, 0) == 0 ? line : file + ": " + line);
    });
    try {
        GameObject* holder = GameObject::Create("check");
        // Must come before the build, or the new objects would be active in the hierarchy.
        holder->SetActive(false);
        build(*holder, problems);
    } catch (const std::exception& e) {
        problems.emplace_back(e.what());
    }
    logging::removeSink(sink);
    return problems;
}

void inspectInto(const std::string& file, const BuildCheck::Inspect& inspect,
                 const GameObject& built, std::vector<std::string>& problems) {
    if (!inspect) return;
    for (const std::string& p : inspect(built)) problems.push_back(file + ": " + p);
}

}  // namespace

std::vector<std::string> BuildCheck::templateProblems(const std::string& resourcePath,
                                                      const Inspect& inspect) {
    const std::string file = "Resources/" + resourcePath + ".json";
    return problemsOf(file, [&](GameObject& holder, std::vector<std::string>& problems) {
        auto prefab = Resources::LoadPrefab(resourcePath);
        if (!prefab) {
            problems.push_back(file + ": no such file");
            return;
        }
        GameObject* root = prefab->instantiate(&holder);
        if (root && problems.empty()) inspectInto(file, inspect, *root, problems);
    });
}

std::vector<std::string> BuildCheck::sceneProblems(const std::string& name,
                                                   const Inspect& inspect) {
    const std::string file = "Scenes/" + name + ".json";
    return problemsOf(file, [&](GameObject& holder, std::vector<std::string>& problems) {
        // An error thrown here passes the loop's own catch and reaches problemsOf, which ends the
        // check with it.
        const json::Value objects = SceneFile::objects(name);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // Caught per object so that the rest are still built: if objects[1] of three throws,
            // objects[2] is tried too.
            try {
                buildObject(objects[i], &holder, file, "objects[" + std::to_string(i) + "]");
            } catch (const std::exception& e) {
                problems.emplace_back(e.what());
            }
        }
        if (problems.empty()) inspectInto(file, inspect, holder, problems);
    });
}

}  // namespace engine
