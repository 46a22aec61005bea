// A battle frame with N enemies from the shipped templates chasing the player (crowding, contact
// damage through the trigger stay, the hit flash check, culling), the battle's clock and spawner
// stopped. Reports the time per frame (it should grow linearly with N) and the heap allocations
// per steady frame ("allocs/frame", 0 expected for the enemies' own rules).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "arsenal/PlayerControl.h"
#include "battle/GameController.h"
#include "enemies/EnemyBase.h"
#include "foundation/FoundationComponents.h"
#include "foundation/config/ConfigManager.h"
#include "foundation/config/DataFolder.h"
#include "foundation/pools/PoolManager.h"
#include "platform/audio/AudioComponents.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputComponents.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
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

void BM_EnemyFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::logging::setStderrEnabled(false);
    registerAll();
    engine::Engine engine(engine::EngineConfig{std::string(SURVIVOR_SOURCE_DIR) + "/assets",
                                               engine::Vec2{1334, 750}});
    setDataFolder(std::string(SURVIVOR_SOURCE_DIR) + "/assets/StreamingAssets");
    ConfigManager::InitGameConfig();
    PoolManager::ClearPoolData();

    engine::GameObject* player = engine::GameObject::Create("Player");
    player->setTag("Player");
    player->addComponent<engine::Rigidbody2D>()->setFixedRotation(true);
    auto* trigger = player->addComponent<engine::Collider2D>();
    trigger->setRadius(0.4f);
    trigger->setIsTrigger(true);
    auto* control = player->addComponent<PlayerControl>();
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->addComponent<engine::Camera>()->setOrthographicSize(5);
    auto* game = camera->addComponent<GameController>();
    game->setEnabled(false);
    game->CancelInvoke();
    game->stopAllRoutines();
    control->player_recoveryhp = 0;
    PlayerControl::invincible = true;

    // A ring of enemies that closes in on the player and crowds round it.
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
        float r = 3 + static_cast<float>(i % 7);
        engine::GameObject* o = PoolManager::getInstance().GetPoolObj(
            PoolType::enemy, i % 2 ? "1001" : "1002", {r * std::cos(a), r * std::sin(a)});
        auto* e = o->getComponent<EnemyBase>();
        e->Init(player, i % 2 ? "1001" : "1002", 1);
        e->Hp(1'000'000);
    }
    for (int i = 0; i < 120; ++i) engine.runFrame(kFrame);  // warm up: the crowd forms

    long frames = 0;
    long before = allocations.load();
    for (auto _ : state) {
        engine.runFrame(kFrame);
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(frames);
    state.SetComplexityN(n);
    PlayerControl::invincible = false;
    PoolManager::ClearPoolData();
    setDataFolder("");
}

}  // namespace

BENCHMARK(BM_EnemyFrame)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond)->Complexity();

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
