// The shipped object templates of the pools: one per pool name, each building headless with the
// real physics and rendering components and carrying what the game's rules lean on.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/json/Json.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

using engine::Collider2D;
using engine::GameObject;
using engine::ParticleSystem;

namespace {

// Stands in for the enemy, weapon and field behaviours, which live in the layers above: it takes
// the presets the enemy kinds read, answers the operations template animations call, and notes
// what reaches it.
class StandIn : public engine::Behaviour {
public:
    std::string className;
    int exp = -1;
    int gold = -1;
    bool isboss = false;
    std::vector<std::pair<std::string, float>> calls;  // operation, game time
    std::vector<std::string> entered;  // names of objects whose trigger contact began

    StandIn() {
        for (const char* op : {"AttackDelay", "WeaponDisappear"})
            registerOperation(op, [this, name = std::string(op)] {
                calls.emplace_back(name, engine::Time::time());
            });
    }
    void configure(json::RecordReader& fields) override {
        fields("exp", exp);
        fields("gold", gold);
        fields("isboss", isboss);
    }
    void OnTriggerEnter2D(Collider2D& other) override {
        entered.push_back(other.gameObject().name());
    }
};

struct Template {
    std::string path;       // resource path, "Prefab/ZiDan/305"
    std::string pool;       // pool name, also the root object's name
    std::string behaviour;  // the class the pool's users expect on the root
};

json::Value table(const std::string& file) {
    std::string relative = "StreamingAssets/" + file;
    auto text = engine::Resources::readText(relative);
    EXPECT_TRUE(text) << relative;
    return json::parse(text.value_or("{}"), relative);
}

// Every pool name the battle asks for, and the behaviour it must carry. Enemy and weapon ids
// come from the shipped tables, so a new id without a template shows up here.
std::vector<Template> enemyTemplates() {
    static const std::map<int, std::string> kinds = {
        {1, "NormalEnemy"}, {2, "EliteEnemy"}, {3, "Boss"}};
    const json::Value enemies = table("Enemy.json");
    std::vector<Template> out;
    for (const auto& [id, record] : enemies.items()) {
        auto kind = kinds.find(record.value("Type", 0));
        out.push_back({"Prefab/Enemy/" + id, id, kind == kinds.end() ? "?" : kind->second});
    }
    return out;
}

std::vector<Template> weaponTemplates() {
    static const std::map<std::string, std::string> ownName = {
        {"307", "Attack307part1"}, {"314", "Attack314Part1"}, {"318", "Attack318Part1"}};
    const json::Value weapons = table("Weapon.json");
    std::vector<Template> out;
    for (const auto& [id, record] : weapons.items()) {
        auto own = ownName.find(id);
        out.push_back(
            {"Prefab/ZiDan/" + id, id, own == ownName.end() ? "Attack" + id : own->second});
    }
    for (const char* id : {"310", "312", "313", "314"})
        out.push_back({"Prefab/ZiDan/" + std::string(id) + "_zhuque", std::string(id) + "_zhuque",
                       "Attack" + std::string(id) + "Effect"});
    const std::vector<std::pair<std::string, std::string>> subObjects = {
        {"307_dg", "Attack307Part2"},
        {"314_freeze", "Attack314Part2"},
        {"318_du", "Attack318Part2"},
        {"304_bowen", "Buff"},
        {"Ice", "Ice"}};
    for (const auto& [pool, behaviour] : subObjects)
        out.push_back({"Prefab/ZiDan/" + pool, pool, behaviour});
    return out;
}

std::vector<Template> allTemplates() {
    std::vector<Template> all = enemyTemplates();
    for (Template& t : weaponTemplates()) all.push_back(std::move(t));
    all.push_back({"Prefab/Reward/TreasureBox", "TreasureBox", "TreasureBox"});
    return all;
}

template <class T>
void collect(const GameObject& o, std::vector<T*>& out) {
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const GameObject* child : o.children()) collect(*child, out);
}

template <class T>
std::vector<T*> inTree(const GameObject& o) {
    std::vector<T*> out;
    collect(o, out);
    return out;
}

class Templates : public testsupport::EngineTest {
protected:
    static void SetUpTestSuite() {
        engine::registerPhysicsComponents();
        engine::registerRenderComponents();
        std::set<std::string> classes;
        // The table files are read through an engine; a throwaway one serves here.
        engine::Engine reader(
            testsupport::engineConfig(std::string(SURVIVOR_SOURCE_DIR) + "/assets"));
        for (const Template& t : allTemplates()) classes.insert(t.behaviour);
        for (const std::string& name : classes) {
            engine::ComponentRegistry::instance().add(name, typeid(StandIn), [name] {
                auto s = std::make_unique<StandIn>();
                s->className = name;
                return s;
            });
        }
    }

    static GameObject* build(const Template& t, engine::Vec3 at = {}) {
        auto prefab = engine::Resources::LoadPrefab(t.path);
        if (!prefab) return nullptr;
        GameObject* o = GameObject::Instantiate(*prefab);
        o->transform().setPosition(at);
        return o;
    }
    static GameObject* build(const std::string& path, engine::Vec3 at = {}) {
        return build(Template{path, "", ""}, at);
    }
};

TEST_F(Templates, EveryPoolNameHasATemplateThatBuildsWithItsBehaviourOnTheRoot) {
    testsupport::LogCapture log;
    std::vector<GameObject*> built;
    for (const Template& t : allTemplates()) {
        SCOPED_TRACE(t.path);
        GameObject* o = build(t);
        ASSERT_NE(o, nullptr) << "no template file";
        built.push_back(o);
        EXPECT_EQ(o->name(), t.pool);
        EXPECT_TRUE(o->activeInHierarchy());
        auto* behaviour = o->getComponent<StandIn>();
        ASSERT_NE(behaviour, nullptr);
        EXPECT_EQ(behaviour->className, t.behaviour);
        EXPECT_EQ(inTree<StandIn>(*o).size(), 1u) << "one behaviour per template";
    }
    frames(10);
    for (GameObject* o : built) EXPECT_TRUE(o->activeInHierarchy()) << o->name();
    for (const auto& line : log.lines) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    for (const auto& line : log.lines)
        EXPECT_NE(line.level, engine::LogLevel::Warning) << line.text;
}

TEST_F(Templates, EveryArtPathNamesAShippedFile) {
    for (const Template& t : allTemplates()) {
        SCOPED_TRACE(t.path);
        GameObject* o = build(t);
        ASSERT_NE(o, nullptr);
        std::vector<std::string> paths;
        for (auto* s : inTree<engine::SpriteRenderer>(*o)) paths.push_back(s->sprite());
        for (auto* a : inTree<engine::Animator>(*o))
            for (const auto& state : a->states())
                paths.insert(paths.end(), state.frames.begin(), state.frames.end());
        for (auto* p : inTree<ParticleSystem>(*o))
            if (!p->settings().texture.empty()) paths.push_back(p->settings().texture);
        EXPECT_FALSE(inTree<engine::SpriteRenderer>(*o).empty()) << "nothing to see";
        for (const std::string& path : paths) EXPECT_TRUE(engine::Resources::exists(path)) << path;
    }
}

TEST_F(Templates, EnemiesCarryABodyOneSolidColliderASpriteAndABuffnode) {
    for (const Template& t : enemyTemplates()) {
        SCOPED_TRACE(t.path);
        ASSERT_NE(t.behaviour, "?") << "enemy Type without a kind";
        GameObject* o = build(t);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->tag(), "Enemy");

        auto* body = o->getComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
        EXPECT_TRUE(body->fixedRotation());

        // Effects switch the trigger flag of the enemy's one collider; a second one would stay
        // solid.
        auto colliders = inTree<Collider2D>(*o);
        ASSERT_EQ(colliders.size(), 1u);
        EXPECT_EQ(&colliders[0]->gameObject(), o);
        EXPECT_FALSE(colliders[0]->isTrigger()) << "enemies push each other";

        // The hit flash works on the sprite of the enemy's own object.
        EXPECT_NE(o->getComponent<engine::SpriteRenderer>(), nullptr);

        GameObject* buffnode = o->findChild("buffnode");
        ASSERT_NE(buffnode, nullptr);
        EXPECT_GT(buffnode->transform().localPosition().y, 0.0f) << "markers ride above the head";

        auto* kind = o->getComponent<StandIn>();
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->isboss, t.behaviour == "Boss") << "only the boss ignores the wave strength";
        EXPECT_GE(kind->exp, 0);
    }
}

TEST_F(Templates, WeaponObjectsHitThroughATriggerOnTheObjectThatCarriesTheBehaviour) {
    for (const Template& t : weaponTemplates()) {
        SCOPED_TRACE(t.path);
        GameObject* o = build(t);
        ASSERT_NE(o, nullptr);
        auto colliders = inTree<Collider2D>(*o);
        if (t.pool == "304_bowen") {
            EXPECT_TRUE(colliders.empty()) << "the slow marker only shows";
            continue;
        }
        // Contacts are reported to the collider's own object, so it must be the root.
        ASSERT_EQ(colliders.size(), 1u);
        EXPECT_EQ(&colliders[0]->gameObject(), o);
        EXPECT_TRUE(colliders[0]->isTrigger());
    }
}

TEST_F(Templates, EveryWeaponObjectNoticesAnEnemyInsideItsArea) {
    struct Pair {
        std::string pool;
        StandIn* weapon;
        GameObject* enemy;
    };
    std::vector<Pair> pairs;
    float x = 0;
    for (const Template& t : weaponTemplates()) {
        if (t.pool == "304_bowen") continue;
        x += 20;  // far apart: each weapon meets its own enemy only
        GameObject* w = build(t, {x, 0, 0});
        ASSERT_NE(w, nullptr) << t.path;
        Collider2D* area = w->getComponent<Collider2D>();
        ASSERT_NE(area, nullptr) << t.path;
        GameObject* e = build("Prefab/Enemy/1001", {x + area->offset().x, area->offset().y, 0});
        ASSERT_NE(e, nullptr);
        pairs.push_back({t.pool, w->getComponent<StandIn>(), e});
    }
    frames(5);
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.pool);
        EXPECT_EQ(p.weapon->entered, std::vector<std::string>{"1001"});
        EXPECT_EQ(p.enemy->getComponent<StandIn>()->entered, std::vector<std::string>{p.pool});
    }
}

TEST_F(Templates, TheTreasureBoxNoticesThePlayerWalkingOntoIt) {
    GameObject* box = build("Prefab/Reward/TreasureBox", {3, 0, 0});
    ASSERT_NE(box, nullptr);
    // A player like the battle's: a dynamic body moved by position, with a trigger collider.
    GameObject* player = GameObject::Create("Player");
    player->setTag("Player");
    auto* body = player->addComponent<engine::Rigidbody2D>();
    player->addComponent<Collider2D>()->setIsTrigger(true);
    frames(3);
    EXPECT_TRUE(box->getComponent<StandIn>()->entered.empty());

    for (int i = 0; i < 60; ++i) {
        body->MovePosition({body->position().x + 0.1f, 0});
        frames(1);
    }
    EXPECT_EQ(box->getComponent<StandIn>()->entered, std::vector<std::string>{"Player"});
}

// Blasts, charges and ice patches end when their first particle effect has stopped; a looping
// or endless one would leave them on the field for good.
TEST_F(Templates, EffectsThatEndWithTheirParticlesStopByThemselvesAndAgainWhenReused) {
    struct Case {
        std::string path;
        float atLeast;  // seconds the effect is seen
        float atMost;
    };
    const std::vector<Case> cases = {
        {"Prefab/ZiDan/305", 0.3f, 2.0f},
        {"Prefab/ZiDan/307", 0.5f, 2.0f},
        {"Prefab/ZiDan/Ice", 3.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject* o = build(c.path);
        ASSERT_NE(o, nullptr);
        auto stoppedAfter = [&] {
            auto* effect = o->getComponentInChildren<ParticleSystem>();
            float start = engine::Time::time();
            while (effect && !effect->isStopped() && engine::Time::time() - start < 10) frames(1);
            return engine::Time::time() - start;
        };
        ASSERT_NE(o->getComponentInChildren<ParticleSystem>(), nullptr);
        frames(1);
        float first = stoppedAfter();
        EXPECT_GE(first, c.atLeast);
        EXPECT_LE(first, c.atMost);

        // A pool hands the same object out again: the effect plays anew.
        o->SetActive(false);
        o->SetActive(true);
        frames(1);
        EXPECT_FALSE(o->getComponentInChildren<ParticleSystem>()->isStopped());
        EXPECT_NEAR(stoppedAfter(), first, 0.1f);
        GameObject::Destroy(o);
    }
}

// "301" arms itself after 0.5 s and is ended by its animation; "303" is armed and ended by it.
TEST_F(Templates, BlastAnimationsCallTheirOperationsOncePerLaunch) {
    struct Case {
        std::string path;
        std::vector<std::string> calls;
        float firstAtMost;  // the first call, seconds after launch
        float lastAtLeast;  // the last call
    };
    const std::vector<Case> cases = {
        {"Prefab/ZiDan/301", {"WeaponDisappear"}, 1.0f, 0.55f},
        {"Prefab/ZiDan/303", {"AttackDelay", "WeaponDisappear"}, 0.35f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject* o = build(c.path);
        ASSERT_NE(o, nullptr);
        auto* blast = o->getComponent<StandIn>();
        for (int launch = 0; launch < 2; ++launch) {
            SCOPED_TRACE(launch == 0 ? "new object" : "handed out again by its pool");
            if (launch > 0) {
                o->SetActive(false);
                blast->calls.clear();
                o->SetActive(true);
            }
            float start = engine::Time::time();
            seconds(2);
            std::vector<std::string> names;
            for (const auto& [name, at] : blast->calls) names.push_back(name);
            ASSERT_EQ(names, c.calls);
            EXPECT_LE(blast->calls.front().second - start, c.firstAtMost);
            EXPECT_GE(blast->calls.back().second - start, c.lastAtLeast);
        }
        GameObject::Destroy(o);
    }
}

}  // namespace
