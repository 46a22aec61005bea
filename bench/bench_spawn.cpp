// The battle controller's share of a frame. BM_AreaChoice: choosing the spawn area with N enemy
// objects under the enemy node (it counts them all; time should grow linearly with N, no heap
// allocation per choice). BM_GroundFrame: the background following the character and the map
// items' box checks and moves, alone (0 allocations per frame expected). BM_FightSceneFrame: a
// whole steady frame of the shipped fight scene, clock and spawner stopped, no enemy, the
// joystick held; its "allocs/frame" counts every part of the frame, the HUD's and the
// character's weapon included.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "arsenal/YaoGan.h"
#include "battle/GameController.h"
#include "enemies/MapItemRefresh.h"
#include "foundation/FoundationComponents.h"
#include "foundation/config/ConfigManager.h"
#include "foundation/config/DataFolder.h"
#include "foundation/pools/PoolManager.h"
#include "platform/audio/AudioComponents.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/GRoot.h"
#include "screens/GameComponents.h"

namespace {

std::atomic<long> allocations{0};

constexpr float kFrame = 1.0f / 60.0f;

void registerAll() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::registerPhysicsComponents();
    engine::registerRenderComponents();
    audio::registerAudioComponents();
    input::registerInputComponents();
    registerFoundationComponents();
    registerGameComponents();
}

// The shipped fight scene with its clock and spawner stopped.
struct QuietBattle {
    QuietBattle()
        : engine(engine::EngineConfig{std::string(SURVIVOR_SOURCE_DIR) + "/assets",
                                      engine::Vec2{1334, 750}}) {
        engine::logging::setStderrEnabled(false);
        registerAll();
        setDataFolder(std::string(SURVIVOR_SOURCE_DIR) + "/assets/StreamingAssets");
        ConfigManager::InitGameConfig();
        PoolManager::ClearPoolData();
        engine.loadSceneNow("FightScene");
        engine.runFrame(kFrame);  // the clock starts on the first frame: then it is stopped
        game = GameController::Instance();
        game->CancelInvoke();
        game->stopAllRoutines();
        game->spawner.minenemynumber = game->spawner.maxenemynumber = 0;
    }
    ~QuietBattle() {
        PoolManager::ClearPoolData();
        setDataFolder("");
    }

    ui::GRoot root;
    engine::Engine engine;
    GameController* game = nullptr;
};

void BM_AreaChoice(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    QuietBattle battle;
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        float r = 4 + static_cast<float>(i % 9);
        battle.game->spawner.spawnEnemyAt(i % 2 ? "1001" : "1002",
                                          {r * std::cos(a), r * std::sin(a)});
    }
    long calls = 0;
    long before = allocations.load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(battle.game->GetAreaByNowEnemyDistribution(1));
        ++calls;
    }
    state.counters["allocs/choice"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(calls);
    state.SetComplexityN(n);
}

// Only the controller's and the map items' own per-frame work, the character walking on a
// circle so items keep falling out of their box and moving ahead (0 allocations expected).
void BM_GroundFrame(benchmark::State& state) {
    QuietBattle battle;
    for (int i = 0; i < 130; ++i) battle.engine.runFrame(kFrame);  // past the map items' 2 s
    std::vector<MapItemRefresh*> items;
    for (const char* root : {"Ground", "MapItems"})
        for (engine::GameObject* o : engine::GameObject::Find(root)->children())
            items.push_back(o->getComponent<MapItemRefresh>());
    engine::GameObject* player = battle.game->Player.get();
    long frames = 0;
    long before = allocations.load();
    for (auto _ : state) {
        float a = static_cast<float>(frames) * 0.01f;
        player->transform().setPosition({40 * std::cos(a), 40 * std::sin(a), 0});
        if (YaoGan::Instance()) YaoGan::Instance()->movevec2 = {-std::sin(a), std::cos(a)};
        battle.game->Update();
        for (MapItemRefresh* item : items) item->Update();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}

void BM_FightSceneFrame(benchmark::State& state) {
    QuietBattle battle;
    for (int i = 0; i < 180; ++i) battle.engine.runFrame(kFrame);      // past the map items' 2 s
    if (YaoGan::Instance()) YaoGan::Instance()->onMove({0.6f, 0.8f});  // walking: items move ahead
    for (int i = 0; i < 60; ++i) battle.engine.runFrame(kFrame);
    long frames = 0;
    long before = allocations.load();
    for (auto _ : state) {
        battle.engine.runFrame(kFrame);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
}

}  // namespace

BENCHMARK(BM_AreaChoice)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1600)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();
BENCHMARK(BM_GroundFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightSceneFrame)->Unit(benchmark::kMicrosecond);

[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Kept out of line: inlined, GCC takes the pair for a mismatched malloc and delete.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK_MAIN();
