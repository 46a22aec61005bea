// Script commands of the enemies: dump enemies.
#include <cmath>
#include <string>
#include <typeinfo>

#include "app/ScriptCommands.h"
#include "battle/GameController.h"
#include "enemies/EnemyBase.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"

namespace {

// Speeds and positions to the millisecond; whole numbers keep one decimal ("y": -1.0).
json::Value rounded(float v) {
    return std::round(static_cast<double>(v) * 1000.0) / 1000.0;
}

json::Value enemyJson(const EnemyBase& e) {
    json::Value v = json::Value::object();
    v["name"] = e.gameObject().name();
    v["EnemyID"] = e.EnemyID;
    v["kind"] = engine::ComponentRegistry::instance().nameOf(typeid(e));
    v["hp"] = e.Hp();
    v["attack"] = e.attack;
    v["exp"] = e.exp;
    v["nowspeed"] = rounded(e.nowspeed);
    v["initspeed"] = rounded(e.initspeed);
    v["isdead"] = e.isdead;
    engine::Vec3 p = e.transform().position();
    v["x"] = rounded(p.x);
    v["y"] = rounded(p.y);
    return v;
}

// The active enemies in the order of the enemy node's children; [] before the first enemy and
// outside a battle, where there are none.
std::string dumpEnemies() {
    GameController* game = GameController::Instance();
    if (!game) return "[]";
    engine::GameObject* node = game->EnemyAreaParent.get();
    if (!node) node = engine::GameObject::Find("PoolManager/EnemyNodeParent");
    json::Value list = json::Value::array();
    if (node) {
        for (engine::GameObject* child : node->children()) {
            if (!child->activeSelf() || child->destroyRequested()) continue;
            if (auto* e = child->getComponent<EnemyBase>()) list.push_back(enemyJson(*e));
        }
    }
    return json::write(list);
}

}  // namespace

void registerEnemyCommands(ScriptCommands& commands) {
    commands.add("dump enemies", "dump enemies",
                 [](ScriptCall& call) { call.output = dumpEnemies(); });
}
