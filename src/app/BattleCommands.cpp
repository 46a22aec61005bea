// Script commands of the battle: give exp, give gold, spawn, battle. The app reaches the battle's
// objects directly (it sits above the game layer); outside a battle they fail, `battle` inside one.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>

#include "app/Game.h"
#include "app/Numbers.h"
#include "app/ScriptCommands.h"
#include "battle/GameController.h"
#include "foundation/config/EnemyConfig.h"
#include "foundation/events/EventUtil.h"
#include "foundation/pools/PoolManager.h"
#include "foundation/timers/TimerManager.h"
#include "platform/backends/Backend.h"
#include "platform/base/Error.h"
#include "platform/base/HeldInt.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "platform/ui/GRoot.h"
#include "screens/UIManager.h"

namespace {

// Experience or gold one command may add (the totals are held below overflow, however many).
constexpr uint64_t kMaxGift = 1'000'000;
// Live enemies the spawn command leaves room for: the largest crowd the battle benchmark holds
// (about 120 MB). Spawns on an occupied point step aside, so a script that spawns them all on
// one point costs what a crowd does; beyond, a script or a replay could take the machine's.
constexpr int kMaxSpawnedAlive = 10000;
// World coordinates a spawn may name.
constexpr double kMaxCoordinate = 100'000;
// Enemy ids are pool names and template file names: short, letters, digits and '_' only.
constexpr std::size_t kMaxEnemyIdLength = 32;

GameController& battle(const char* command) {
    if (!GameController::Instance())
        throw engine::Error(std::string(command) + ": no battle is running");
    return *GameController::Instance();
}

int gift(const ScriptCall& call, const char* command) {
    if (auto n = parseWholeNumber(call.args[0], 0, kMaxGift)) return static_cast<int>(*n);
    throw engine::Error(std::string(command) + ": " + quoteCut(call.args[0]) +
                        " is not a whole number from 0 to " + std::to_string(kMaxGift));
}

float coordinate(const std::string& text, const char* axis) {
    if (auto v = parseDecimal(text, -kMaxCoordinate, kMaxCoordinate)) return static_cast<float>(*v);
    throw engine::Error(std::string("spawn: ") + axis + " " + quoteCut(text) +
                        " is not a number from -" +
                        std::to_string(static_cast<uint64_t>(kMaxCoordinate)) + " to " +
                        std::to_string(static_cast<uint64_t>(kMaxCoordinate)));
}

bool plainEnemyId(const std::string& id) {
    if (id.empty() || id.size() > kMaxEnemyIdLength) return false;
    for (char c : id) {
        bool ok =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!ok) return false;
    }
    return true;
}

int objectsUnder(const engine::GameObject& object) {
    int n = 1;
    for (const engine::GameObject* child : object.children()) n += objectsUnder(*child);
    return n;
}

// Scene objects, screens on the UI root, registered pools, timers, live event listeners and
// the textures the backend holds.
std::string leftBehind(Game& game) {
    int objects = 0;
    for (const engine::GameObject* root : game.engine().roots()) objects += objectsUnder(*root);
    int listeners = 0;
    for (const auto& [event, handlers] : EventUtil::sender.dict)
        for (const auto& h : *handlers) listeners += h.alive() ? 1 : 0;
    json::Value v = json::Value::object();
    v["objects"] = objects;
    v["ui"] = game.uiRoot().numChildren();
    v["pools"] = PoolManager::getInstance().poolDic.size();
    v["timers"] = TimerManager::Instance() ? TimerManager::Instance()->SkillTimerDic.size() : 0;
    v["listeners"] = listeners;
    v["textures"] = game.backend().textureCount();
    return json::write(v);
}

}  // namespace

void registerBattleCommands(ScriptCommands& commands) {
    commands.addStateChange("give exp", "give exp N", [](ScriptCall& call) {
        int n = gift(call, "give exp");
        GameController& game = battle("give exp");
        game.Exp(engine::addHeld(game.Exp(), n));  // repeated gifts never wrap it
    });
    commands.addStateChange("give gold", "give gold N", [](ScriptCall& call) {
        int n = gift(call, "give gold");
        GameController& game = battle("give gold");
        game.TotalGetGold(engine::addHeld(game.TotalGetGold(), n));
    });
    commands.addStateChange("spawn", "spawn ENEMYID X Y", [](ScriptCall& call) {
        const std::string& id = call.args[0];
        if (!plainEnemyId(id))
            throw engine::Error("spawn: " + quoteCut(id) +
                                " is not an enemy id (letters, digits and '_', at most " +
                                std::to_string(kMaxEnemyIdLength) + ")");
        float x = coordinate(call.args[1], "X");
        float y = coordinate(call.args[2], "Y");
        GameController& game = battle("spawn");
        try {
            EnemyConfig::getInstance().GetData(id);  // before the pool makes anything for it
        } catch (const std::exception& e) {
            throw engine::Error(std::string("spawn: ") + e.what());
        }
        if (game.Nowenemynum() >= kMaxSpawnedAlive)
            throw engine::Error("spawn: " + std::to_string(game.Nowenemynum()) +
                                " enemies are alive; spawn leaves room for " +
                                std::to_string(kMaxSpawnedAlive));
        game.spawner.spawnEnemyAt(id, {x, y});
    });
    // Until the main menu can start one, a script starts the next battle from the start scene.
    // It prints what the battles before left behind, so a script can see that nothing grows.
    commands.addStateChange("battle", "battle", [](ScriptCall& call) {
        if (GameController::Instance()) throw engine::Error("battle: a battle is already running");
        if (call.game.engine().sceneLoadPending())
            throw engine::Error("battle: a scene is still loading; run a frame first");
        call.output = leftBehind(call.game);
        // As --battle does: the fight scene replaces the loading screen the start-up asked for.
        UIManager::getInstance().closeIfOpen("LoadingView");
        call.game.engine().loadSceneNow("FightScene");
    });
}
