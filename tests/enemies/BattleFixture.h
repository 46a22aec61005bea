#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "arsenal/PlayerControl.h"
#include "battle/GameController.h"
#include "enemies/EnemyBase.h"
#include "foundation/FoundationComponents.h"
#include "foundation/config/ConfigManager.h"
#include "foundation/config/DataFolder.h"
#include "foundation/config/EnemyConfig.h"
#include "foundation/events/EventUtil.h"
#include "foundation/pools/PoolManager.h"
#include "platform/audio/AudioComponents.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/input/InputComponents.h"
#include "platform/json/Json.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/GRoot.h"
#include "screens/BaseUI.h"
#include "screens/GameComponents.h"
#include "screens/ScreenProbe.h"
#include "screens/ScreenRegistry.h"
#include "screens/UIManager.h"
#include "support/EngineFixture.h"
#include "support/EventRecorder.h"
#include "support/TempFolder.h"

namespace enemytest {

inline std::string realDataFolder() {
    return std::string(SURVIVOR_SOURCE_DIR) + "/assets/StreamingAssets";
}

// A copy of the shipped tables with single fields changed: set("Enemy.json", "1001", "Hp", 25).
class PatchedData {
public:
    PatchedData() {
        std::filesystem::copy(realDataFolder(), folder_.path(),
                              std::filesystem::copy_options::recursive);
    }
    PatchedData& set(const std::string& file, const std::string& key, const std::string& field,
                     json::Value value) {
        json::Value table = json::parse(folder_.read(file), file);
        table[key][field] = std::move(value);
        folder_.write(file, json::write(table));
        return *this;
    }
    std::string path() const { return folder_.path().string(); }

private:
    testsupport::TempFolder folder_;
};

using testsupport::EventRecorder;
using testsupport::ScreenProbe;

// A battle reduced to what enemies and weapon objects meet: the player at the origin (a
// trigger, never pushed), a battle controller whose clock and spawner are stopped, the battle
// HUD on a UI root as the app has one, stand-ins for the screens that pause or end the battle,
// the real tables, templates and pools.
class BattleTest : public testsupport::EngineTest {
protected:
    ui::GRoot root_;

    // The enemy table's numbers, as an unscaled spawn takes them (the balance tunes them).
    static int tableHp(const char* id) { return EnemyConfig::getInstance().GetData(id).Hp; }
    static int tableAttack(const char* id) { return EnemyConfig::getInstance().GetData(id).atk; }

    explicit BattleTest(std::string dataFolder = realDataFolder()) {
        engine::logging::setStderrEnabled(false);
        engine::registerPhysicsComponents();
        engine::registerRenderComponents();
        audio::registerAudioComponents();
        input::registerInputComponents();
        registerFoundationComponents();
        registerGameComponents();
        setDataFolder(std::move(dataFolder));
        ConfigManager::InitGameConfig();
        PoolManager::ClearPoolData();
        // Every draw repeats from run to run (spawn speeds, placements).
        engine::SeedSource::fix(7);
        engine::Random::InitState(7);
        UIManager::getInstance().reset();

        player = engine::GameObject::Create("Player");
        player->setTag("Player");
        auto* body = player->addComponent<engine::Rigidbody2D>();
        body->setFixedRotation(true);
        auto* trigger = player->addComponent<engine::Collider2D>();
        trigger->setRadius(0.4f);
        trigger->setIsTrigger(true);
        control = player->addComponent<PlayerControl>();

        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->addComponent<engine::Camera>()->setOrthographicSize(5);
        game = camera->addComponent<GameController>();
        // No clock, no waves: each test places its own enemies.
        game->setEnabled(false);
        game->CancelInvoke();
        game->stopAllRoutines();
        control->player_recoveryhp = 0;
        control->CancelInvoke();
    }
    ~BattleTest() override {
        PoolManager::ClearPoolData();
        UIManager::getInstance().reset();
        setDataFolder("");
        engine::logging::setStderrEnabled(true);
    }

    // An enemy from its pool at (x, y), initialised as the spawner does.
    EnemyBase* spawn(const std::string& id, float x, float y, float strength = 1) {
        engine::GameObject* o =
            PoolManager::getInstance().GetPoolObj(PoolType::enemy, id, engine::Vec2(x, y));
        auto* enemy = o->getComponent<EnemyBase>();
        enemy->Init(player, id, strength);
        return enemy;
    }

    engine::GameObject* player = nullptr;
    PlayerControl* control = nullptr;
    GameController* game = nullptr;

private:
    ScreenProbe::StandIns standIns_{"LevelUpView", "TreasureView", "SettlementView"};
};

}  // namespace enemytest
