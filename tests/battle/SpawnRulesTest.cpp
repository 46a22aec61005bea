#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "foundation/pools/PoolManager.h"
#include "platform/base/Error.h"
#include "platform/engine/Engine.h"

using battletest::BattleTest;
using battletest::Wave;

namespace {

// Three waves, the clock stopped: each test sets the band and the counts, then runs the rule.
class SpawnRules : public BattleTest {
protected:
    SpawnRules() : BattleTest({Wave{0, 0, 0}, Wave{30, 0, 0}, Wave{60, 0, 0}}, false) {
        stopClock();
    }

    // The refill draw the controller will make next, from a copy of its own generator.
    int nextRefillDraw(int low, int high) {
        engine::Rng copy = game->randomintobject;
        return copy.Next(low, high);
    }
    void band(int min, int max, int live) {
        game->spawner.minenemynumber = min;
        game->spawner.maxenemynumber = max;
        game->Nowenemynum(live);
    }
};

TEST_F(SpawnRules, RefillBelowTheBandComesInBatchesHalfASecondApart) {
    struct Case {
        int wavenumber;
        int batches;
    };
    for (const Case c : {Case{0, 2}, Case{1, 2}, Case{2, 3}}) {
        SCOPED_TRACE("wave " + std::to_string(c.wavenumber + 1));
        game->spawner.wavenumber = c.wavenumber;
        game->timervalue = 1;  // odd: no top-up on this tick
        band(10, 20, 4);
        int a = nextRefillDraw(5, 10);
        ASSERT_GE(a, 5);
        ASSERT_LE(a, 9);
        int size = static_cast<int>(std::ceil((a + 10 - 4) / static_cast<double>(c.batches)));
        int before = spawned();
        game->spawner.CreateRule();

        seconds(0.45f);
        EXPECT_EQ(spawned() - before, 0);
        for (int b = 1; b <= c.batches; ++b) {
            seconds(0.5f);  // a batch spawns one enemy every 0.02 s, well inside half a second
            EXPECT_EQ(spawned() - before, b * size) << "after batch " << b;
        }
        seconds(1);
        EXPECT_EQ(spawned() - before, c.batches * size);
    }
}

TEST_F(SpawnRules, TheBandExamplesGiveTheirBatchSizes) {
    // Band 10 to 20 with 4 live and a = 5: two batches of 6 in wave 1, three of 4 from wave 3.
    struct Case {
        int wavenumber;
        int expected;
    };
    for (const Case c : {Case{0, 12}, Case{2, 12}}) {
        game->spawner.wavenumber = c.wavenumber;
        game->timervalue = 1;
        band(10, 20, 4);
        // Find a generator whose next draw is 5 so the example's numbers show.
        for (int seed = 1;; ++seed) {
            game->randomintobject = engine::Rng(seed);
            if (nextRefillDraw(5, 10) == 5) break;
        }
        int before = spawned();
        game->spawner.CreateRule();
        seconds(2.5f);
        EXPECT_EQ(spawned() - before, c.expected) << "wave " << c.wavenumber + 1;
    }
}

TEST_F(SpawnRules, RefillTargetsOfNarrowBands) {
    // Width 1 aims at the top, width 0 at the bottom.
    struct Case {
        int min, max, live, expected;
    };
    for (const Case c : {Case{10, 11, 7, 4}, Case{10, 10, 7, 4}, Case{10, 10, 9, 2}}) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
        game->timervalue = 1;
        game->spawner.wavenumber = 0;
        band(c.min, c.max, c.live);
        int before = spawned();
        game->spawner.CreateRule();
        seconds(2);
        EXPECT_EQ(spawned() - before, c.expected);
    }
}

TEST_F(SpawnRules, TopUpInsideTheBandOnlyOnEvenTicks) {
    struct Case {
        int min, max, live, timervalue, expected;
    };
    const Case cases[] = {
        {10, 20, 14, 4, 2},  // (20 - 14) / 5 = 1.2, rounded up
        {10, 20, 14, 5, 0},  // odd tick
        {10, 20, 10, 0, 2},  // at the bottom of the band: still inside
        {10, 20, 20, 2, 0},  // at the top: full
        {10, 10, 10, 2, 0},  // no band to fill
        {10, 20, 19, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.live) + " live at tick " + std::to_string(c.timervalue));
        band(c.min, c.max, c.live);
        game->timervalue = c.timervalue;
        int before = spawned();
        game->spawner.CreateRule();
        seconds(0.5f);
        EXPECT_EQ(spawned() - before, c.expected);
    }
}

TEST_F(SpawnRules, AMixSpawnsByItsRunningTotalAndNothingForTheRest) {
    game->spawner.enemycreatedic = {{1001, 0.5f}, {1002, 0.3f}};
    game->timervalue = 1;
    game->spawner.CreateEnemyControl(200, EnemyCreatArea::leftdown);
    std::map<std::string, int> kinds;
    int total = 0;
    for (const auto& a : watchSpawns(200 * 0.034 + 0.5)) {
        ++kinds[a.id];
        ++total;
        EXPECT_LE(a.position.x, 0);
        EXPECT_LE(a.position.y, 0);
    }
    EXPECT_EQ(total, spawned());
    // 200 draws: about 100, 60 and 40 that spawn nothing.
    EXPECT_GT(kinds["1001"], 70);
    EXPECT_LT(kinds["1001"], 130);
    EXPECT_GT(kinds["1002"], 35);
    EXPECT_LT(kinds["1002"], 85);
    EXPECT_LT(total, 185);
}

TEST_F(SpawnRules, SpawnPointsLieOnTheEllipseInTheirQuarter) {
    camera->transform().setPosition({3, -2, -10});
    float w = 1.8f * game->Scenewidth();
    float h = 1.8f * game->Sceneheight();
    EXPECT_FLOAT_EQ(game->Sceneheight(), 5);
    EXPECT_FLOAT_EQ(game->Scenewidth(), 5 * game->GameCamera->aspect());
    struct Case {
        EnemyCreatArea area;
        float sx, sy;
    };
    const Case cases[] = {{EnemyCreatArea::rightup, 1, 1},
                          {EnemyCreatArea::rightdown, 1, -1},
                          {EnemyCreatArea::leftdown, -1, -1},
                          {EnemyCreatArea::leftup, -1, 1}};
    for (const Case& c : cases) {
        for (int i = 0; i < 50; ++i) {
            engine::Vec2 p = game->spawner.GetPositionByArea(c.area);
            float dx = p.x - 3;
            float dy = p.y + 2;
            EXPECT_GE(dx * c.sx, 0);
            EXPECT_GE(dy * c.sy, 0);
            EXPECT_NEAR(dx * dx / (w * w) + dy * dy / (h * h), 1, 1e-3);
            if (dx != 0 && dy != 0) {
                EXPECT_EQ(game->spawner.GetAreaByPosition(p), static_cast<int>(c.area) + 1);
            }
        }
    }
    engine::Vec2 none = game->spawner.GetPositionByArea(static_cast<EnemyCreatArea>(4));
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}

TEST_F(SpawnRules, AreaNumbersSplitAtTheControllersPosition) {
    camera->transform().setPosition({1, 1, -10});
    struct Case {
        float x, y;
        int area;
    };
    const Case cases[] = {{2, 2, 1}, {1, 2, 1}, {1, 1, 2}, {2, 0, 2},
                          {0, 0, 3}, {0, 1, 3}, {0, 2, 4}, {0.999f, 1.001f, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(game->spawner.GetAreaByPosition({c.x, c.y}), c.area) << c.x << ", " << c.y;
}

TEST_F(SpawnRules, AreaChoiceTakesTheFewestAndBreaksTiesAtRandom) {
    // No enemy object at all: any of the four.
    std::map<EnemyCreatArea, int> seen;
    for (int i = 0; i < 400; ++i) ++seen[game->GetAreaByNowEnemyDistribution(1)];
    EXPECT_EQ(seen.size(), 4u);
    for (const auto& [area, n] : seen) EXPECT_GT(n, 60) << static_cast<int>(area);

    // Two in right-up, one in left-up (one of them idle in its pool): right-down and left-down
    // tie for the fewest; right-up has the most.
    game->spawner.spawnEnemyAt("1001", {4, 4});
    game->spawner.spawnEnemyAt("1001", {5, 1});
    engine::GameObject* idle = game->spawner.spawnEnemyAt("1001", {-4, 4});
    PoolManager::getInstance().RecyclePoolObj("1001", idle);
    ASSERT_EQ(game->EnemyAreaParent.get(), PoolManager::getInstance().EnemyNodeParent());
    seen.clear();
    for (int i = 0; i < 200; ++i) ++seen[game->GetAreaByNowEnemyDistribution(1)];
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[EnemyCreatArea::rightdown], 50);
    EXPECT_GT(seen[EnemyCreatArea::leftdown], 50);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(game->GetAreaByNowEnemyDistribution(-1), EnemyCreatArea::rightup);

    // Between uses the list is back in areaid order with every count 0.
    ASSERT_EQ(game->spawner.AreaEnemyList.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(static_cast<int>(game->spawner.AreaEnemyList[i].areaid), i);
        EXPECT_EQ(game->spawner.AreaEnemyList[i].areanumber, 0);
    }
}

TEST_F(SpawnRules, TheEnemyNodeIsFoundAgainAfterASceneLoadTookIt) {
    game->spawner.spawnEnemyAt("1001", {4, 4});
    engine::GameObject* first = game->EnemyAreaParent.get();
    ASSERT_NE(first, nullptr);
    engine::GameObject::Destroy(engine::GameObject::Find("PoolManager"));
    frames(1);
    EXPECT_EQ(game->EnemyAreaParent.get(), nullptr);
    // No enemy node now: every area counts 0.
    std::map<EnemyCreatArea, int> seen;
    for (int i = 0; i < 100; ++i) ++seen[game->GetAreaByNowEnemyDistribution(1)];
    EXPECT_EQ(seen.size(), 4u);
    game->spawner.spawnEnemyAt("1001", {-4, -4});
    EXPECT_NE(game->EnemyAreaParent.get(), nullptr);
    EXPECT_EQ(game->EnemyAreaParent.get(), PoolManager::getInstance().EnemyNodeParent());
}

// The special spawns of a wave: entry k's copy j comes 20 k + 10 j seconds after the wave
// began, in the right-up quarter, even while time scale 0 holds everything still for a while.
class SpecialSpawns : public BattleTest {
protected:
    // No character: an elite it killed would drop a box, and collecting one pauses the game.
    SpecialSpawns() : BattleTest({Wave{0, 0, 0, "[[1001, 1]]", "[[2001, 2], [2002, 1]]"}}, false) {}
};

TEST_F(SpecialSpawns, EntriesAndCopiesComeOnTheirDelaysInTheRightUpQuarter) {
    auto seen = watchSpawns(25);
    ASSERT_EQ(seen.size(), 3u);
    const std::string ids[] = {"2001", "2001", "2002"};
    const double at[] = {0, 10, 20};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].id, ids[i]);
        EXPECT_GE(seen[i].time, at[i]);
        EXPECT_LT(seen[i].time, at[i] + 0.1);
        EXPECT_GE(seen[i].position.x, 0);
        EXPECT_GE(seen[i].position.y, 0);
    }
}

TEST_F(SpecialSpawns, PausedGameTimeHoldsTheClockAndTheSpawns) {
    frames(3);
    EXPECT_EQ(game->timervalue, 1);  // the first tick came with the first frame
    int before = spawned();
    engine_.setTimeScale(0);
    seconds(30);
    EXPECT_EQ(game->timervalue, 1);
    EXPECT_EQ(spawned(), before);
    engine_.setTimeScale(1);
    seconds(3.05f);
    EXPECT_EQ(game->timervalue, 4);
}

}  // namespace

namespace {

// Waves the data must not hold: beginning such a wave fails and leaves the last good mix.
class BadWaves : public BattleTest {
protected:
    BadWaves()
        : BattleTest({Wave{0, 0, 0, "[[1001, 0.5], [1002, 0.5]]"},
                      Wave{10, 0, 0, "[[1003, 0.5], [1003, 0.5]]"}, Wave{20, 0, 0, "[[1003]]"},
                      Wave{30, 10, 5}},
                     false) {}
};

TEST_F(BadWaves, BeginningABadWaveFailsAndKeepsTheLastMix) {
    const std::vector<std::pair<float, float>> firstMix = {{1001, 0.5f}, {1002, 0.5f}};
    ASSERT_EQ(game->spawner.enemycreatedic, firstMix);
    struct Case {
        int wavenumber;
        std::string message;
    };
    for (const Case& c : {Case{1, "Monster[1]: enemy id 1003 is already in the mix"},
                          Case{2, "Monster[0]: expected [enemy id, probability]"}}) {
        game->spawner.wavenumber = c.wavenumber;
        try {
            game->spawner.LevelRuleUpdate();
            ADD_FAILURE() << "wave " << c.wavenumber + 1 << " began";
        } catch (const engine::Error& e) {
            EXPECT_NE(
                std::string(e.what()).find("Level.json: wave " + std::to_string(c.wavenumber + 1) +
                                           " of level 101: " + c.message),
                std::string::npos)
                << e.what();
        }
        EXPECT_EQ(game->spawner.enemycreatedic, firstMix);
    }
}

TEST_F(BadWaves, ABandUpsideDownFailsItsRefill) {
    game->spawner.wavenumber = 3;
    game->spawner.LevelRuleUpdate();
    game->Nowenemynum(0);
    EXPECT_THROW(game->spawner.CreateRule(), engine::Error);
}

class NoWaves : public BattleTest {
protected:
    NoWaves() : BattleTest({Wave{0, 5, 10, "[[1001, 1]]", "[]", 1, 102}}, false) {}
};

TEST_F(NoWaves, ALevelWithoutWavesCannotBeginButTheGameGoesOn) {
    EXPECT_TRUE(game->spawner.leveldatalist.empty());
    EXPECT_EQ(game->spawner.minenemynumber, 0);
    seconds(3);
    EXPECT_EQ(game->timervalue, 3);
    EXPECT_EQ(spawned(), 0);
}

}  // namespace
