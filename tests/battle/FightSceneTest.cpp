/*
 * Loads the fight scene with the shipped tables and checks it in three ways: the objects it holds
 * and how they are wired, the battle running over several seconds, and the map items that are
 * moved back around the player when they fall too far behind. The map item tests work in
 * half-views, the distances from the middle of the view to its edges. Random places are tested by
 * repetition against bounds, never against exact positions.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arsenal/CameraFollow.h"
#include "arsenal/PlayerControl.h"
#include "arsenal/YaoGan.h"
#include "battle/GameController.h"
#include "enemies/MapItemRefresh.h"
#include "foundation/FoundationComponents.h"
#include "foundation/config/ConfigManager.h"
#include "foundation/config/DataFolder.h"
#include "foundation/pools/PoolManager.h"
#include "foundation/timers/TimerManager.h"
#include "platform/audio/AudioComponents.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/input/InputComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/GRoot.h"
#include "screens/GameComponents.h"
#include "screens/UIManager.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

// The shipped fight scene on the shipped tables, as --battle loads it.
class FightScene : public testsupport::EngineTest {
protected:
    ui::GRoot root_;  // the UI root the game's screens go on, as the app has one

    // The order matters: component types, tables and clean singletons must be in place before the
    // scene loads, because loading creates the objects that use them. The controller can be
    // fetched only afterwards.
    FightScene() {
        engine::logging::setStderrEnabled(false);
        engine::registerPhysicsComponents();
        engine::registerRenderComponents();
        audio::registerAudioComponents();
        input::registerInputComponents();
        registerFoundationComponents();
        registerGameComponents();
        setDataFolder(std::string(SURVIVOR_SOURCE_DIR) + "/assets/StreamingAssets");
        ConfigManager::InitGameConfig();
        PoolManager::ClearPoolData();
        UIManager::getInstance().reset();
        // Fixed before the load, so random choices made while the scene comes up repeat from run
        // to run.
        engine::SeedSource::fix(11);
        engine::Random::InitState(11);
        engine_.loadSceneNow("FightScene");
        game = GameController::Instance();
    }
    // Pools, screens, the seed, the data folder and the log setting outlive one test, so each is
    // put back for the tests that follow in the same process.
    ~FightScene() override {
        PoolManager::ClearPoolData();
        UIManager::getInstance().reset();
        engine::SeedSource::unfix();
        setDataFolder("");
        engine::logging::setStderrEnabled(true);
    }

    // Collects items from the direct children of both roots, which must exist in the scene.
    // Children under "Ground" come first, so front() is the same item each time.
    std::vector<MapItemRefresh*> mapItems() const {
        std::vector<MapItemRefresh*> items;
        for (const char* root : {"Ground", "MapItems"})
            for (GameObject* o : GameObject::Find(root)->children())
                if (auto* m = o->getComponent<MapItemRefresh>()) items.push_back(m);
        return items;
    }
    engine::Vec3 playerPos() const { return game->Player->transform().position(); }

    GameController* game = nullptr;
};

TEST_F(FightScene, HoldsTheBattlesObjects) {
    ASSERT_NE(game, nullptr);
    GameObject* camera = GameObject::Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(&game->gameObject(), camera);
    EXPECT_NE(camera->getComponent<CameraFollow>(), nullptr);
    ASSERT_NE(game->GameCamera, nullptr);
    // Both sizes are half-views: 5.5 up from the centre, and that times the aspect sideways, so an
    // aspect of 2 would give 11.
    EXPECT_FLOAT_EQ(game->Sceneheight(), 5.5f);
    EXPECT_FLOAT_EQ(game->Scenewidth(), 5.5f * game->GameCamera->aspect());

    GameObject* player = GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(game->Player.get(), player);
    EXPECT_TRUE(player->compareTag("Player"));
    ASSERT_NE(player->getComponent<PlayerControl>(), nullptr);
    EXPECT_EQ(player->getComponent<PlayerControl>()->playermaxhp, 1000);

    EXPECT_NE(game->BgObj.get(), nullptr);
    ASSERT_NE(game->hpwarning.get(), nullptr);
    EXPECT_FALSE(game->hpwarning->activeSelf());
    EXPECT_NE(TimerManager::Instance(), nullptr);
    ASSERT_NE(YaoGan::Instance(), nullptr);
    EXPECT_EQ(YaoGan::Instance()->MoveObj.get(), player);
    EXPECT_GT(mapItems().size(), 20u);
}

TEST_F(FightScene, TheBattleRunsTheClockAndFillsTheField) {
    seconds(5);
    // Five seconds of game time advance the battle's clock by five.
    EXPECT_EQ(game->timervalue, 5);
    EXPECT_GE(game->Nowenemynum(), game->spawner.minenemynumber);
    EXPECT_EQ(game->EnemyAreaParent.get(), PoolManager::getInstance().EnemyNodeParent());
    // The background keeps to the character.
    engine::Vec3 p = playerPos();
    engine::Vec3 bg = game->BgObj->transform().position();
    EXPECT_FLOAT_EQ(bg.x, p.x);
    EXPECT_FLOAT_EQ(bg.y, p.y);
}

// The scene chooses the crowd's physics; enemy pools keep the pools' own capacity: of 80 enemies
// given back at once, 51 wait (idle enemies count in the spawner's choice of quarter) and the
// rest are destroyed.
TEST_F(FightScene, ChoosesTheCrowdsSolverAndKeepsThePoolsCapacity) {
    const engine::PhysicsWorld& physics = engine_.service<engine::PhysicsWorld>();
    EXPECT_FALSE(physics.solver().continuous);
    std::vector<GameObject*> crowd;
    // Lays the enemies out in rows of nine, starting 20 units up. The division i / 9 is a
    // whole-number one: enemy 79 stands at x = 7, y = 28.
    for (int i = 0; i < 80; ++i)
        crowd.push_back(
            game->spawner.spawnEnemyAt("1003", {static_cast<float>(i % 9), 20.0f + i / 9}));
    ObjectPool* pool = PoolManager::getInstance().findPool("1003");
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->MaxCount(), 50);
    for (GameObject* e : crowd) PoolManager::getInstance().RecyclePoolObj("1003", e);
    frames(1);
    // One more than MaxCount stays idle, so 29 of the 80 are gone.
    EXPECT_EQ(pool->idleCount(), 51);
}

TEST_F(FightScene, MapItemsWaitTwoSecondsThenTakeTheirBox) {
    MapItemRefresh* item = mapItems().front();
    frames(1);
    // Far outside the item's box, so only the waiting time can explain why it stays put.
    item->transform().setPosition({100, 100, 0});
    seconds(1.5f);
    EXPECT_FALSE(item->startjudge);
    EXPECT_EQ(item->transform().position().x, 100);  // passive for its first 2 s

    // Brings the wait to 2.1 s, just past the two-second limit.
    seconds(0.6f);
    EXPECT_TRUE(item->startjudge);
    EXPECT_FLOAT_EQ(item->rangex, 2.8f + game->Scenewidth());
    // The box reaches 2.8 beyond the edge of the view: 2.8 + 5.5 = 8.3 upwards.
    EXPECT_FLOAT_EQ(item->rangey, 2.8f + game->Sceneheight());
    engine::Vec3 pos = item->transform().position();
    EXPECT_LT(pos.x, 100);
}

TEST_F(FightScene, WithTheJoystickIdleAFallenItemGoesAboveTheView) {
    // Gets past the items' passive time; before that they would not react to being moved.
    seconds(2.1f);
    MapItemRefresh* item = mapItems().front();
    float w = game->Scenewidth();
    float h = game->Sceneheight();
    ASSERT_GT(h * 2, item->rangey);  // a place 2H up is out of the box again: moved once more
    for (int round = 0; round < 20; ++round) {
        engine::Vec3 p = playerPos();
        // Half a unit beyond the left edge of the box, which makes the item due for a move on the
        // next frame.
        item->transform().setPosition({p.x - item->rangex - 0.5f, p.y, 0});
        for (int f = 0; f < 30; ++f) {
            frames(1);
            p = playerPos();
            engine::Vec3 o = item->transform().position();
            // Holds in every frame, also between repeated moves: within the view's width, and 5.5
            // to 11 above the player.
            ASSERT_GE(o.x, p.x - w - 1e-3f);
            ASSERT_LE(o.x, p.x + w + 1e-3f);
            ASSERT_GE(o.y, p.y + h - 1e-3f);
            ASSERT_LE(o.y, p.y + 2 * h + 1e-3f);
        }
        engine::Vec3 o = item->transform().position();
        // A place more than 8.3 up is outside the box and gets drawn again, so within 30 frames
        // the item must have settled lower.
        EXPECT_LE(o.y, playerPos().y + item->rangey) << "still out of the box after 30 frames";
    }
}

TEST_F(FightScene, ARefreshedItemLandsAheadOfTheHeading) {
    seconds(2.1f);
    MapItemRefresh* item = mapItems().front();
    float w = game->Scenewidth();
    float h = game->Sceneheight();
    // Read once, because no frame runs in the loops below and the player therefore stays where it
    // is.
    engine::Vec3 p = playerPos();
    struct Case {
        engine::Vec2 stick;
        float x0, x1, y0, y1;  // in half-views from the player
    };
    // The idle stick counts as straight up; the other headings follow clockwise. The reach is 2
    // half-views for idle, up and up-right, and 1.5 elsewhere: heading straight down, the item
    // lands 5.5 to 8.25 below the player.
    const Case cases[] = {
        {{0, 0}, -1, 1, 1, 2},
        {{0, 1}, -1, 1, 1, 2},
        {{0.5f, 1}, 0, 2, 1, 2},
        {{1, 0.5f}, 1, 1.5f, 0, 1.5f},
        {{1, 0}, 1, 1.5f, -1, 1},
        {{1, -0.5f}, 1, 1.5f, -1.5f, 0},
        {{0.5f, -1}, 0, 1.5f, -1.5f, -1},
        {{0, -1}, -1, 1, -1.5f, -1},
        {{-0.5f, -1}, -1.5f, 0, -1.5f, -1},
        {{-1, -0.5f}, -1.5f, -1, -1.5f, 0},
        {{-1, 0}, -1.5f, -1, -1, 1},
        {{-1, 0.5f}, -1.5f, -1, 0, 1.5f},
        {{-0.5f, 1}, -1.5f, 0, 1, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stick.x) + ", " + std::to_string(c.stick.y));
        YaoGan::Instance()->movevec2 = c.stick;
        // The place is random, so each heading is drawn 30 times against its bounds.
        for (int i = 0; i < 30; ++i) {
            item->RefreshMapItem();
            engine::Vec3 o = item->transform().position();
            ASSERT_GE(o.x, p.x + c.x0 * w - 1e-3f);
            ASSERT_LE(o.x, p.x + c.x1 * w + 1e-3f);
            ASSERT_GE(o.y, p.y + c.y0 * h - 1e-3f);
            ASSERT_LE(o.y, p.y + c.y1 * h + 1e-3f);
            EXPECT_EQ(o.z, 0);
        }
    }
}

}  // namespace
