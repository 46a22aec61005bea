/*
 * Checks the shipped object templates against the code that uses them: their JSON must name
 * registered component classes and build into objects, and the pools must hand out enemies, a
 * weapon object and a box with the expected physics set-up. The first test reads the files from
 * disk, gathers class names recursively and then instantiates through Resources. The other two
 * take objects from PoolManager and inspect them as handed out, without calling Init.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "enemies/EnemyBase.h"
#include "enemies/ZiDanBase.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

using engine::GameObject;

namespace {

using enemytest::BattleTest;

// SURVIVOR_SOURCE_DIR has to come from the build as a string, since it is passed straight to a
// path.
std::filesystem::path prefabFolder() {
    return std::filesystem::path(SURVIVOR_SOURCE_DIR) / "assets/Resources/Prefab";
}

// Every component class an object description names, its children's included.
void collectTypes(const json::Value& object, std::set<std::string>& out) {
    // Components, children and a component's type are all optional here; a missing one adds
    // nothing. The set keeps a name used several times just once.
    if (auto it = object.find("components"); it != object.end())
        for (const json::Value& c : *it)
            if (c.contains("type")) out.insert(c["type"].get<std::string>());
    if (auto it = object.find("children"); it != object.end())
        for (const json::Value& child : *it) collectTypes(child, out);
}

// Every body of the tree keeps its rotation: a body Box2D turned would reach the C library's
// sine and cosine, whose last bit differs between platforms (docs/engine.md).
void expectUnturnableBodies(const GameObject& object) {
    if (const auto* body = object.getComponent<engine::Rigidbody2D>()) {
        EXPECT_TRUE(body->fixedRotation()) << object.name() << " has a body that may turn";
    }
    for (const GameObject* child : object.children()) expectUnturnableBodies(*child);
}

class ShippedTemplates : public BattleTest {};

TEST_F(ShippedTemplates, EveryTemplateNamesKnownClassesAndBuildsOnce) {
    int built = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefabFolder())) {
        if (entry.path().extension() != ".json") continue;
        // Turns a file into the name Resources expects, relative to the folder and without
        // extension: ZiDan/Ice.json becomes Prefab/ZiDan/Ice.
        std::string resource =
            "Prefab/" +
            std::filesystem::relative(entry.path(), prefabFolder()).replace_extension().string();
        SCOPED_TRACE(resource);
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::set<std::string> types;
        collectTypes(json::parse(text, resource), types);
        // The loop runs through all the types before giving up, so one run reports every
        // unregistered class of a template; such a template is then not built.
        bool ready = true;
        for (const std::string& t : types) {
            if (engine::ComponentRegistry::instance().has(t)) continue;
            ADD_FAILURE() << "class '" << t << "' is not registered";
            ready = false;
        }
        if (!ready) continue;
        GameObject* o = GameObject::Instantiate(*engine::Resources::LoadPrefab(resource));
        ASSERT_NE(o, nullptr);
        expectUnturnableBodies(*o);
        ++built;
        // The frame lets the requested destruction happen before the next template is built.
        GameObject::Destroy(o);
        frames(1);
    }
    // An exact count, so an empty folder or a skipped template cannot pass unnoticed. Adding or
    // removing a template file means changing this number.
    EXPECT_EQ(built, 43);  // the player, the enemies, the box, every weapon object, the puff
}

TEST_F(ShippedTemplates, EnemiesAreSolidDynamicBodiesTaggedEnemyWithAMarkerNode) {
    struct Case {
        const char* id;
        const char* kind;
        bool isboss;
    } cases[] = {{"1001", "NormalEnemy", false},
                 {"1008", "NormalEnemy", false},
                 {"2001", "EliteEnemy", false},
                 {"2002", "EliteEnemy", false},
                 {"3001", "Boss", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        GameObject* o = PoolManager::getInstance().GetPoolObj(PoolType::enemy, c.id, {5, 5});
        auto* e = o->getComponent<EnemyBase>();
        ASSERT_NE(e, nullptr);
        // typeid on the dereferenced pointer gives the object's real class, not EnemyBase, and the
        // registry turns that into the name templates use.
        EXPECT_EQ(engine::ComponentRegistry::instance().nameOf(typeid(*e)), c.kind);
        EXPECT_EQ(e->isboss, c.isboss);
        EXPECT_TRUE(o->compareTag("Enemy"));
        EXPECT_NE(o->findChild("buffnode"), nullptr);
        ASSERT_NE(e->r, nullptr);
        EXPECT_EQ(e->r->bodyType(), engine::RigidbodyType2D::Dynamic);
        // Without drag a dynamic body would keep the speed a push gave it.
        EXPECT_GT(e->r->linearDrag(), 0);
        auto* collider = o->getComponent<engine::Collider2D>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->isTrigger());
        ASSERT_NE(e->spriteRenderer, nullptr);
        EXPECT_TRUE(e->spriteRenderer->material().HasProperty("_BeAttack"));
    }
}

TEST_F(ShippedTemplates, TheStartingWeaponAndTheBoxAreTriggers) {
    GameObject* blast = PoolManager::getInstance().GetPoolObj(PoolType::zidan, "305", {0, 0});
    EXPECT_NE(blast->getComponent<ZiDanBase>(), nullptr);
    // A trigger reports overlaps without pushing, so these objects do not shove the solid enemies
    // aside.
    EXPECT_TRUE(blast->getComponent<engine::Collider2D>()->isTrigger());
    GameObject* box =
        PoolManager::getInstance().GetPoolObj(PoolType::reward, "TreasureBox", {0, 0});
    EXPECT_TRUE(box->getComponent<engine::Collider2D>()->isTrigger());
}

}  // namespace
