#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arsenal/ArsenalComponents.h"
#include "arsenal/PlayerControl.h"
#include "enemies/ZiDanBase.h"
#include "foundation/FoundationComponents.h"
#include "foundation/config/ConfigManager.h"
#include "foundation/config/DataFolder.h"
#include "foundation/events/EventUtil.h"
#include "foundation/pools/PoolManager.h"
#include "foundation/pools/ZiDanPool.h"
#include "foundation/timers/TimerManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/input/InputComponents.h"
#include "platform/json/Json.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/store/SettingsStore.h"
#include "screens/UIManager.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace arsenaltest {

// A weapon object that only records its launches (the weapons' own behaviours come later).
class ShotProbe : public ZiDanBase {
public:
    struct Shot {
        int frame;
        std::string pool;
        std::string levelsOf;  // effect objects: the weapon whose levels count
        float rotation;
        engine::Vec3 position;
    };
    static std::vector<Shot>& shots() {
        static std::vector<Shot> all;
        return all;
    }

    void Init(engine::GameObject* player, const std::string& weaponname) override {
        Init(player, weaponname, std::string());
    }
    void Init(engine::GameObject* player, const std::string& weaponname,
              const std::string& weaponpart2name) override {
        Player = player;
        shots().push_back({engine::Time::frameCount(), weaponname, weaponpart2name,
                           transform().rotation(), transform().position()});
    }
};

// The real engine, assets, data tables and player template; a settings store and a data folder
// copy in a temporary folder (tests may rewrite a table and reload); a timer manager object.
class ArsenalTest : public testsupport::EngineTest {
protected:
    ArsenalTest() : store_(folder_.file("prefs.json")) {
        store::SettingsStore::setCurrent(&store_);
        EventUtil::Clear();
        std::filesystem::copy(std::string(SURVIVOR_SOURCE_DIR) + "/assets/StreamingAssets",
                              folder_.file("data"), std::filesystem::copy_options::recursive);
        setDataFolder(folder_.file("data"));
        ConfigManager::InitGameConfig();
        engine::registerPhysicsComponents();
        engine::registerRenderComponents();
        input::registerInputComponents();
        registerFoundationComponents();
        registerArsenalComponents();
        engine::ComponentRegistry::instance().add<ShotProbe>("ShotProbe");
        PoolManager::ClearPoolData();
        UIManager::getInstance().reset();
        ShotProbe::shots().clear();
        PlayerControl::invincible = false;
        engine::GameObject::Create("TimerManager")->addComponent<TimerManager>();
    }
    ~ArsenalTest() override {
        EventUtil::Clear();  // the listeners below write into this fixture
        PlayerControl::invincible = false;
        PoolManager::ClearPoolData();
        UIManager::getInstance().reset();
        setDataFolder("");
        ConfigManager::InitGameConfig();
        store::SettingsStore::setCurrent(nullptr);
    }

    // The character from its template, started as the battle starts it.
    PlayerControl& makePlayer() {
        auto prefab = engine::Resources::LoadPrefab("Prefab/Player");
        engine::GameObject* obj = engine::GameObject::Instantiate(*prefab);
        obj->setName("Player");
        PlayerControl* player = obj->getComponent<PlayerControl>();
        player->initplayer(1000, 3.5f, 0, 10);
        return *player;
    }

    // Makes the named projectile pool hand out ShotProbe objects.
    static void probePool(const std::string& name) {
        auto pool = std::make_unique<ZiDanPool>();
        pool->poolName = name;
        pool->setPrefab(engine::Prefab::fromText(
            R"({"name": "probe", "components": [{"type": "ShotProbe"}]})", "probe"));
        PoolManager::getInstance().poolDic[name] = std::move(pool);
    }

    // Rewrites one record of a data table of the copy and reloads the tables.
    void editData(const std::string& file, const std::string& id,
                  const std::function<void(json::Value&)>& edit) {
        std::string path = "data/" + file;
        json::Value table = json::parse(folder_.read(path), path);
        edit(table[id]);
        folder_.write(path, json::write(table));
        ConfigManager::InitGameConfig();
    }

    static std::vector<ShotProbe::Shot> shotsOf(const std::string& pool) {
        std::vector<ShotProbe::Shot> out;
        for (const auto& s : ShotProbe::shots())
            if (s.pool == pool) out.push_back(s);
        return out;
    }

    // Every payload of an event from now on.
    template <class Payload>
    std::vector<Boxed>& listen(const EventName<Payload>& event) {
        heard_.push_back(std::make_unique<std::vector<Boxed>>());
        std::vector<Boxed>* into = heard_.back().get();
        EventUtil::AddListener(event,
                               [into](const Payload& p) { into->push_back(boxedPayload(p)); });
        return *into;
    }

    testsupport::TempFolder folder_;
    store::SettingsStore store_;

private:
    std::vector<std::unique_ptr<std::vector<Boxed>>> heard_;
};

}  // namespace arsenaltest
