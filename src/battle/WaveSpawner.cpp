/*
 * Turns the level's wave table into enemies on the field. begin loads the waves of the current
 * level and starts the first; after that the controller's tick calls CreateRule and then
 * beginNextWaveWhenDue. LevelRuleUpdate copies the current wave into the band, mix and strength
 * fields, and the routines read mix and strength when an enemy is made, not when the routine was
 * started, so a batch that straddles a wave change finishes with the new wave's values. Both
 * ordinary and special spawns pass through GetInitEnemeyPrefab to spawnEnemyAt.
 */
#include "battle/WaveSpawner.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "battle/GameController.h"
#include "enemies/EnemyBase.h"
#include "foundation/config/DataBounds.h"
#include "foundation/config/LevelDataConfig.h"
#include "foundation/pools/PoolManager.h"
#include "platform/base/Error.h"
#include "platform/base/HeldInt.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// An enemy id of the wave table as its pool name: whole numbers without a decimal point.
std::string enemyIdText(float id) {
    // The bound also keeps the cast in range of long long. 201.0 gives "201", 3.5 falls through to
    // %g and gives "3.5".
    if (std::floor(id) == id && std::fabs(id) < 1e9f)
        return std::to_string(static_cast<long long>(id));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(id));
    return buf;
}

// Counts waves from one, unlike wavenumber: index 0 reads "wave 1".
std::string waveName(int wavenumber, int level) {
    return "Level.json: wave " + std::to_string(wavenumber + 1) + " of level " +
           std::to_string(level);
}

}  // namespace

// Needs the controller's nowlevel set beforehand. leveldatalist and waveruletimelist are filled
// together, so one index serves both. A level without waves ends in the throw of LevelRuleUpdate.
void WaveSpawner::begin() {
    nowenemystrengthenadd = 1;
    wavenumber = 0;
    enemycreatedic.clear();
    leveldatalist.clear();
    waveruletimelist.clear();
    for (const Level& wave : LevelDataConfig::getInstance().GetLevelData()) {
        if (wave.LevelID != game_.nowlevel) continue;
        leveldatalist.push_back(wave);
        waveruletimelist.push_back(wave.Time);
    }
    // Entry i must hold area i: GetAreaByNowEnemyDistribution counts by index.
    AreaEnemyList = {{EnemyCreatArea::rightup, 0},
                     {EnemyCreatArea::rightdown, 0},
                     {EnemyCreatArea::leftdown, 0},
                     {EnemyCreatArea::leftup, 0}};
    addenemyaround = 1.8f;
    LevelRuleUpdate();
}

void WaveSpawner::beginNextWaveWhenDue() {
    int waves = static_cast<int>(leveldatalist.size());
    // The tick runs CreateRule before this and counts itself afterwards, so a wave with Time 30
    // begins on the tick that reads 30 and its band first steers the refill at 31. The last wave
    // stays for the rest of the battle.
    if (wavenumber < waves - 1 && game_.timervalue >= waveruletimelist[wavenumber + 1]) {
        ++wavenumber;
        LevelRuleUpdate();
    }
}

void WaveSpawner::LevelRuleUpdate() {
    engine::Log("现在是第" + std::to_string(wavenumber + 1) + "波");
    if (wavenumber < 0 || wavenumber >= static_cast<int>(leveldatalist.size()))
        throw engine::Error(waveName(wavenumber, game_.nowlevel) + ": no such wave in the level");
    nowleveldata = leveldatalist[wavenumber];
    minenemynumber = nowleveldata.numMin;
    maxenemynumber = nowleveldata.numMax;
    nowenemystrengthenadd = nowleveldata.MonsterAdd;

    // A wave with an empty Monster list keeps the mix of the wave before it, while its band and
    // strength already apply.
    if (!nowleveldata.Monster.empty()) {
        // Checked whole before the old mix goes, so a bad wave leaves the last good mix.
        for (std::size_t i = 0; i < nowleveldata.Monster.size(); ++i) {
            const auto& pair = nowleveldata.Monster[i];
            if (pair.size() < 2)
                throw engine::Error(waveName(wavenumber, game_.nowlevel) + ": Monster[" +
                                    std::to_string(i) + "]: expected [enemy id, probability]");
            for (std::size_t j = 0; j < i; ++j)
                if (nowleveldata.Monster[j][0] == pair[0])
                    throw engine::Error(waveName(wavenumber, game_.nowlevel) + ": Monster[" +
                                        std::to_string(i) + "]: enemy id " + enemyIdText(pair[0]) +
                                        " is already in the mix");
        }
        enemycreatedic.clear();
        for (const auto& pair : nowleveldata.Monster) enemycreatedic.emplace_back(pair[0], pair[1]);
    }

    for (std::size_t k = 0; k < nowleveldata.BigMonster.size(); ++k) {
        const auto& entry = nowleveldata.BigMonster[k];
        if (entry.size() < 2)
            throw engine::Error(waveName(wavenumber, game_.nowlevel) + ": BigMonster[" +
                                std::to_string(k) + "]: expected [enemy id, count]");
        game_.startRoutine(
            specialSpawnRoutine(static_cast<int>(k), enemyIdText(entry[0]), entry[1]));
    }
}

engine::Routine WaveSpawner::specialSpawnRoutine(int k, std::string enemyid, float count) {
    co_await engine::WaitForSeconds(20.0f * static_cast<float>(k));
    // The data check holds a level's copies to the bound; so does this loop, so that no count
    // can make it run past an int or start a routine per unit of 1e30.
    for (int j = 0; static_cast<float>(j) < count && j < DataBounds::kMaxSpecialSpawns; ++j)
        game_.startRoutine(copyRoutine(j, enemyid));
}

engine::Routine WaveSpawner::copyRoutine(int j, std::string enemyid) {
    co_await engine::WaitForSeconds(10.0f * static_cast<float>(j));
    GetInitEnemeyPrefab(EnemyCreatArea::rightup, enemyid);
}

void WaveSpawner::CreateRule() {
    const int live = game_.Nowenemynum();
    if (live < minenemynumber) {
        // The refill aims at the upper half of the band, not just its lower edge. With min 10, max
        // 20 and 4 live in the first wave, d is 10 and low is 5; if a comes out as 7, 7 + 10 - 4 =
        // 13 are wanted, and two batches of ceil(6.5) = 7 are sent. From the third wave on the
        // same need is split into three.
        int d = engine::subtractHeld(maxenemynumber, minenemynumber);
        int low = static_cast<int>(std::ceil(d * 0.5));
        int a = game_.randomintobject.Next(low, d);
        int batches = wavenumber + 1 >= 3 ? 3 : 2;
        int batchsize =
            static_cast<int>(std::ceil(static_cast<double>(a + minenemynumber - live) / batches));
        game_.startRoutine(refillRoutine(batches, batchsize));
    }
    // The top-up runs on even ticks only, tick 0 included. It needs live at or above the minimum,
    // so it never joins a refill on the same tick.
    if (game_.timervalue % 2 != 0) return;
    if (minenemynumber == maxenemynumber) return;
    if (minenemynumber <= live && live < maxenemynumber) {
        // A fifth of the gap, rounded up, so at least one comes while there is a gap: 20 - 12 = 8
        // gives 2.
        int n = static_cast<int>(std::ceil(static_cast<float>(maxenemynumber - live) / 5.0f));
        CreateEnemyControl(n, GetAreaByNowEnemyDistribution(1));
    }
}

engine::Routine WaveSpawner::refillRoutine(int batches, int batchsize) {
    for (int i = 0; i < batches; ++i) {
        co_await engine::WaitForSeconds(0.5f);
        // The quarter is chosen anew for each batch, so a later batch takes account of enemies the
        // earlier ones added.
        CreateEnemyControl(batchsize, GetAreaByNowEnemyDistribution(1));
    }
}

void WaveSpawner::CreateEnemyControl(int number, EnemyCreatArea area) {
    game_.startRoutine(batchRoutine(number, area));
}

engine::Routine WaveSpawner::batchRoutine(int number, EnemyCreatArea area) {
    for (int i = 0; i < number; ++i) {
        co_await engine::WaitForSeconds(0.02f);
        float r = engine::Random::value();
        float total = 0;
        // Picks by running total: with probabilities 0.7 and 0.3, r = 0.85 passes over 0.7 and
        // stops at 1.0, the second id. If the total stays below r, this turn spawns nothing.
        for (std::size_t m = 0; m < enemycreatedic.size(); ++m) {
            total += enemycreatedic[m].second;
            if (total >= r) {
                // An id's text fits the short-string buffer: no allocation per spawn.
                GetInitEnemeyPrefab(area, enemyIdText(enemycreatedic[m].first));
                break;
            }
        }
    }
}

engine::Vec2 WaveSpawner::GetPositionByArea(EnemyCreatArea createarea) {
    float w = addenemyaround * game_.scenewidth;
    float h = game_.sceneheight * addenemyaround;
    float x = engine::Random::Range(0.0f, w);
    // Solves x²/w² + y²/h² = 1 for y: with w 18 and h 9, x = 10.8 gives y = 7.2. At 1.8 half-views
    // the whole ellipse lies outside the view; below about 1.42 it would cut the view's corners.
    float y = std::sqrt((w * w * h * h - x * x * h * h) / (w * w));
    engine::Vec3 c = game_.transform().position();
    switch (createarea) {
        case EnemyCreatArea::rightup:
            return {c.x + x, c.y + y};
        case EnemyCreatArea::rightdown:
            return {c.x + x, c.y - y};
        case EnemyCreatArea::leftdown:
            return {c.x - x, c.y - y};
        case EnemyCreatArea::leftup:
            return {c.x - x, c.y + y};
    }
    return {0, 0};
}

engine::GameObject* WaveSpawner::GetInitEnemeyPrefab(EnemyCreatArea createarea,
                                                     const std::string& enemyname) {
    return spawnEnemyAt(enemyname, GetPositionByArea(createarea));
}

engine::GameObject* WaveSpawner::spawnEnemyAt(const std::string& enemyname, engine::Vec2 pos) {
    PoolManager& pools = PoolManager::getInstance();
    engine::GameObject* obj = pools.GetPoolObj(PoolType::enemy, enemyname, pos);
    // Spawns on an occupied point step aside: a crowd stacked on one point would cost the
    // physics each with each, and memory with it, until it had pushed itself apart.
    if (auto* body = obj ? obj->getComponent<engine::Rigidbody2D>() : nullptr)
        engine::Engine::current().service<engine::PhysicsWorld>().placeApart(*body);
    // Asked after the pool call, since the enemy node exists only once an enemy pool does.
    refreshEnemyAreaParent();
    auto* enemy = obj ? obj->getComponent<EnemyBase>() : nullptr;
    if (!enemy)
        throw engine::Error("Prefab/Enemy/" + enemyname + ": the template has no enemy behaviour");
    enemy->Init(game_.Player.get(), enemyname, nowenemystrengthenadd);
    return obj;
}

void WaveSpawner::refreshEnemyAreaParent() {
    // A node already asked to go counts as gone, even if the reference still resolves.
    if (!EnemyAreaParent || EnemyAreaParent->destroyRequested())
        EnemyAreaParent = PoolManager::getInstance().EnemyNodeParent();
}

// Order 1 sorts the emptiest quarter first, -1 the fullest, since the factor flips the comparison.
// Every child of the node is counted, with no check whether it is alive. Without a node all counts
// stay 0 and any quarter may be drawn.
EnemyCreatArea WaveSpawner::GetAreaByNowEnemyDistribution(int order) {
    refreshEnemyAreaParent();
    if (engine::GameObject* parent = EnemyAreaParent.get()) {
        for (const engine::GameObject* enemy : parent->children()) {
            engine::Vec3 p = enemy->transform().position();
            AreaEnemyList[GetAreaByPosition({p.x, p.y}) - 1].areanumber += 1;
        }
    }
    // A stable insertion sort: equal counts keep the areaid order, and nothing is allocated.
    for (std::size_t i = 1; i < AreaEnemyList.size(); ++i)
        for (std::size_t j = i;
             j > 0 && AreaEnemyList[j].areanumber * order < AreaEnemyList[j - 1].areanumber * order;
             --j)
            std::swap(AreaEnemyList[j], AreaEnemyList[j - 1]);
    // The list is sorted, so the farthest entry equal to the first tells how many tie: counts 2,
    // 2, 5, 7 give k = 2, and the draw is between the first two.
    int first = AreaEnemyList[0].areanumber;
    int k = 1;
    if (first == AreaEnemyList[3].areanumber)
        k = 4;
    else if (first == AreaEnemyList[2].areanumber)
        k = 3;
    else if (first == AreaEnemyList[1].areanumber)
        k = 2;
    engine::Rng fresh;  // a new clock-seeded generator per call
    EnemyCreatArea result = AreaEnemyList[fresh.Next(0, k)].areaid;
    // The sort moved the entries, so both order and counts are restored for the next call.
    for (std::size_t i = 0; i < AreaEnemyList.size(); ++i)
        AreaEnemyList[i] = AreaEnemy(static_cast<EnemyCreatArea>(i), 0);
    return result;
}

// Returns the enum value plus one, hence the - 1 at its caller. A point on the vertical centre
// line counts as right, one on the horizontal line as down.
int WaveSpawner::GetAreaByPosition(engine::Vec2 enemypos) const {
    engine::Vec3 c = game_.transform().position();
    if (enemypos.x >= c.x) return enemypos.y > c.y ? 1 : 2;
    return enemypos.y > c.y ? 4 : 3;
}
