#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "arsenal/PlayerControl.h"
#include "battle/GameController.h"
#include "foundation/FoundationComponents.h"
#include "foundation/config/ConfigManager.h"
#include "foundation/config/DataFolder.h"
#include "foundation/events/EventUtil.h"
#include "foundation/pools/PoolManager.h"
#include "foundation/timers/TimerManager.h"
#include "platform/audio/AudioComponents.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/input/InputComponents.h"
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

namespace battletest {

using testsupport::EventRecorder;
using testsupport::ScreenProbe;

// The waves of level 101 for a test, as the records of "Level.json".
struct Wave {
    int time = 0;
    int numMin = 0;
    int numMax = 0;
    std::string monster = "[[1001, 1]]";
    std::string bigMonster = "[]";
    float monsterAdd = 1;
    int levelId = 101;
};

inline std::string levelJson(const std::vector<Wave>& waves) {
    std::string text = "[";
    for (std::size_t i = 0; i < waves.size(); ++i) {
        const Wave& w = waves[i];
        if (i) text += ",";
        text += R"({"LevelID": )" + std::to_string(w.levelId) +
                R"(, "Name": "t", "Text": "t", "ChapterID": 1, "Time": )" + std::to_string(w.time) +
                R"(, "numMin": )" + std::to_string(w.numMin) + R"(, "numMax": )" +
                std::to_string(w.numMax) + R"(, "MonsterAdd": )" + std::to_string(w.monsterAdd) +
                R"(, "Monster": )" + w.monster + R"(, "BigMonster": )" + w.bigMonster + "}";
    }
    return text + "]";
}

// A battle on the real tables and templates (Level.json replaced by the test's waves): the
// character "Player" at the origin, the camera with the controller (half-height 5), stand-ins
// for the level-up and treasure screens. The controller woke (wave 1 began); frames not run.
class BattleTest : public testsupport::EngineTest {
protected:
    ui::GRoot root_;  // the UI root the game's screens go on, as the app has one

    // Without the character behaviour, "Player" is a plain body: no starting weapon kills what
    // a spawn test counts.
    explicit BattleTest(const std::vector<Wave>& waves = {Wave{}}, bool character = true) {
        engine::logging::setStderrEnabled(getenv("BATTLE_LOG") != nullptr);
        std::filesystem::copy(std::string(SURVIVOR_SOURCE_DIR) + "/assets/StreamingAssets",
                              data_.path(), std::filesystem::copy_options::recursive);
        data_.write("Level.json", levelJson(waves));
        engine::registerPhysicsComponents();
        engine::registerRenderComponents();
        audio::registerAudioComponents();
        input::registerInputComponents();
        registerFoundationComponents();
        registerGameComponents();
        setDataFolder(data_.path().string());
        ConfigManager::InitGameConfig();
        PoolManager::ClearPoolData();
        engine::SeedSource::fix(7);
        engine::Random::InitState(7);
        UIManager::getInstance().reset();

        engine::GameObject::Create("TimerManager")->addComponent<TimerManager>();
        player = engine::GameObject::Create("Player");
        player->setTag("Player");
        player->addComponent<engine::Rigidbody2D>()->setFixedRotation(true);
        auto* trigger = player->addComponent<engine::Collider2D>();
        trigger->setRadius(0.4f);
        trigger->setIsTrigger(true);
        if (character) control = player->addComponent<PlayerControl>();

        camera = engine::GameObject::Create("Main Camera");
        camera->addComponent<engine::Camera>()->setOrthographicSize(5);
        game = camera->addComponent<GameController>();
    }
    ~BattleTest() override {
        PoolManager::ClearPoolData();
        UIManager::getInstance().reset();
        engine::SeedSource::unfix();
        setDataFolder("");
        engine::logging::setStderrEnabled(true);
    }

    // The clock stopped after its first tick, so a test calls the spawn rule itself.
    void stopClock() {
        frames(1);
        game->CancelInvoke("GameTimer");
    }
    int spawned() const { return game->TotalCreateEnemy(); }
    // Runs frames for s seconds of game time and notes each enemy as it appears (every spawn
    // renames its object with the running count): kind, game time, position.
    struct Appearance {
        std::string id;
        double time;
        engine::Vec3 position;
    };
    std::vector<Appearance> watchSpawns(double s) {
        std::vector<Appearance> seen;
        double start = engine_.time();
        while (engine_.time() - start < s) {
            frames(1);
            engine::GameObject* node = PoolManager::getInstance().EnemyNodeParent();
            if (!node) continue;
            for (engine::GameObject* e : node->children()) {
                if (!e->activeSelf() || names_.count(e->name())) continue;
                names_.insert(e->name());
                seen.push_back(
                    {e->name().substr(0, 4), engine_.time() - start, e->transform().position()});
            }
        }
        return seen;
    }
    static int openings(const std::string& screen) {
        int n = 0;
        for (const auto& o : ScreenProbe::openings())
            if (o.screen == screen) ++n;
        return n;
    }

    engine::GameObject* player = nullptr;
    PlayerControl* control = nullptr;
    engine::GameObject* camera = nullptr;
    GameController* game = nullptr;

private:
    testsupport::TempFolder data_;
    std::set<std::string> names_;
    ScreenProbe::StandIns standIns_{"LevelUpView", "TreasureView"};
};

}  // namespace battletest
