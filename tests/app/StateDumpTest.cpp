#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/ScriptCommands.h"
#include "app/ScriptDriver.h"
#include "enemies/Buff.h"
#include "enemies/DeathPuff.h"
#include "enemies/EnemyBase.h"
#include "enemies/ZiDanBase.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "support/TempFolder.h"

namespace {

// What is active under a pool node, by what it carries.
int activeWith(const char* node, bool (*carries)(const engine::GameObject&)) {
    int n = 0;
    if (const engine::GameObject* parent = engine::GameObject::Find(node))
        for (const engine::GameObject* c : parent->children())
            if (c->activeSelf() && carries(*c)) ++n;
    return n;
}

bool weaponObject(const engine::GameObject& o) {
    return o.getComponent<ZiDanBase>() || o.getComponent<Buff>();
}
bool puff(const engine::GameObject& o) {
    return o.getComponent<DeathPuff>() != nullptr;
}

// Tools read "activeWeaponObjects" as the shots and effects of the hero's weapons in play: the
// puffs of the enemies that just died are not among them.
TEST(StateDump, TheWeaponObjectsInPlayLeaveOutTheDeathPuffs) {
    testsupport::TempFolder saves;
    Options o;
    o.headless = true;
    o.battle = true;
    o.invincible = true;
    o.seed = 2;
    o.saveDir = saves.path().string();
    o.assetsDir = std::string(SURVIVOR_SOURCE_DIR) + "/assets";
    Game game(o);
    auto run = [&](const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        EXPECT_EQ(ScriptDriver(ScriptCommands::builtIn(), game, in, out).run(), 0) << out.str();
        return out.str();
    };
    // The field filled by the spawner, the leaves circling the hero; then the whole field falls.
    run("give weapon 306\nwait 3\n");
    for (engine::GameObject* e :
         engine::GameObject::Find("PoolManager/EnemyNodeParent")->children())
        if (e->activeSelf()) e->getComponent<EnemyBase>()->Hp(0);
    json::Value state = json::parse(run("frames 2\ndump\n"), "dump");
    ASSERT_GE(activeWith("PoolManager/ZiDanNodeParent", puff), 10);
    ASSERT_GT(activeWith("PoolManager/ZiDanNodeParent", weaponObject), 0);
    EXPECT_EQ(state["battle"]["activeWeaponObjects"],
              activeWith("PoolManager/ZiDanNodeParent", weaponObject));
}

}  // namespace
