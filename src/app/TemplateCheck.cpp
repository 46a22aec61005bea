#include "app/TemplateCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "arsenal/PlayerControl.h"
#include "arsenal/TreasureBox.h"
#include "battle/GameController.h"
#include "enemies/Buff.h"
#include "enemies/DeathPuff.h"
#include "enemies/EnemyBase.h"
#include "enemies/ZiDanBase.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/startup/GameStart.h"
#include "foundation/timers/TimerManager.h"
#include "platform/engine/BuildCheck.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"

namespace {

constexpr const char* kNone = "-";

using engine::GameObject;
using Found = std::vector<std::string>;

// What the game does with each template folder: the class its root must carry for the game to
// use an object made from it (a template without it builds, and then does nothing).
struct TemplateRole {
    const char* prefix;  // resource paths that start so
    const char* needs;   // what the message says is missing
    bool (*has)(const GameObject& root);
};
const TemplateRole kTemplateRoles[] = {
    {"Prefab/Enemy/",
     "no enemy behaviour (NormalEnemy, EliteEnemy or Boss): the spawner cannot use it",
     [](const GameObject& o) { return o.getComponent<EnemyBase>() != nullptr; }},
    {"Prefab/ZiDan/",
     "no weapon behaviour (ZiDanBase), status marker (Buff) or death puff (DeathPuff): nothing "
     "can place it",
     [](const GameObject& o) {
         return o.getComponent<ZiDanBase>() != nullptr || o.getComponent<Buff>() != nullptr ||
                o.getComponent<DeathPuff>() != nullptr;
     }},
    {"Prefab/Reward/", "no TreasureBox: an elite's drop would lie there unopened",
     [](const GameObject& o) { return o.getComponent<TreasureBox>() != nullptr; }},
    {"Prefab/Player", "no PlayerControl: the battle has no character",
     [](const GameObject& o) { return o.getComponent<PlayerControl>() != nullptr; }},
};

Found templateRoleProblems(const std::string& path, const GameObject& root) {
    for (const TemplateRole& role : kTemplateRoles)
        if (path.rfind(role.prefix, 0) == 0 && !role.has(root))
            return {root.name() + ": " + role.needs};
    return {};
}

// Only an object that is active, and whose parents are, ever wakes: one marked inactive in the
// file holds its component asleep for the whole scene ("no TimerManager is awake").
template <class T>
const T* inScene(const GameObject& built) {
    return built.getComponentInChildren<T>(false);
}

// What each scene must hold for the game to go on in it.
Found startSceneProblems(const GameObject& built) {
    Found out;
    if (!inScene<GameStart>(built))
        out.push_back("-: no active GameStart: the game never starts up");
    if (!inScene<AudioManager>(built))
        out.push_back("-: no active AudioManager: the game stays silent");
    return out;
}

Found fightSceneProblems(const GameObject& built) {
    Found out;
    const GameController* game = inScene<GameController>(built);
    if (!game)
        out.push_back(
            "-: no main camera (an active object with Camera and GameController): no battle "
            "starts");
    else if (!game->gameObject().getComponent<engine::Camera>())
        out.push_back(game->gameObject().name() +
                      ": the GameController has no Camera on its object: no battle starts");
    if (!inScene<TimerManager>(built))
        out.push_back(
            "-: no timer manager (an active object with TimerManager): no weapon ever fires");
    return out;
}

struct SceneRole {
    const char* name;
    Found (*problems)(const GameObject& built);
};
const SceneRole kScenes[] = {{"GamePrepareScene", startSceneProblems},
                             {"FightScene", fightSceneProblems}};

// The next ": "-separated part of rest, taken off it; "" when there is none.
std::string takePart(std::string& rest) {
    std::size_t cut = rest.find(": ");
    if (cut == std::string::npos) return {};
    std::string part = rest.substr(0, cut);
    rest.erase(0, cut + 2);
    return part;
}

// Resource paths of every template file, "Prefab/Enemy/1001", sorted.
std::vector<std::string> templatePaths(const std::string& assetsDir) {
    namespace fs = std::filesystem;
    const fs::path resources = fs::path(assetsDir) / "Resources";
    std::vector<std::string> paths;
    std::error_code ec;
    fs::recursive_directory_iterator it(resources / "Prefab", ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        fs::path relative = fs::relative(it->path(), resources, ec).replace_extension();
        paths.push_back(relative.generic_string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace

DataProblem problemOf(const std::string& file, const std::string& message) {
    DataProblem p{file, kNone, kNone, message};
    if (message.rfind(file, 0) != 0) return p;
    std::string rest = message.substr(file.size());
    int line = 0, column = 0, used = 0;
    if (std::sscanf(rest.c_str(), ":%d:%d: %n", &line, &column, &used) == 2 && used > 0) {
        p.message = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
                    rest.substr(static_cast<std::size_t>(used));
        return p;
    }
    if (rest.rfind(": ", 0) != 0) return p;
    rest.erase(0, 2);
    std::string place = takePart(rest);
    if (place.empty()) {
        p.message = rest;
        return p;
    }
    p.key = place;
    // A member name has no spaces; anything else is already the message.
    std::string before = rest;
    std::string member = takePart(rest);
    if (!member.empty() && member.find(' ') == std::string::npos)
        p.field = member;
    else
        rest = before;
    p.message = rest;
    return p;
}

std::vector<DataProblem> checkTemplatesAndScenes(const std::string& assetsDir) {
    std::vector<DataProblem> out;
    for (const std::string& path : templatePaths(assetsDir)) {
        auto role = [&](const GameObject& root) { return templateRoleProblems(path, root); };
        for (const std::string& m : engine::BuildCheck::templateProblems(path, role))
            out.push_back(problemOf("Resources/" + path + ".json", m));
    }
    for (const SceneRole& scene : kScenes)
        for (const std::string& m : engine::BuildCheck::sceneProblems(scene.name, scene.problems))
            out.push_back(problemOf(std::string("Scenes/") + scene.name + ".json", m));
    return out;
}
