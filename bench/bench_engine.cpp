// Update dispatch: the engine's frame walk over 10,000 behaviours against a plain loop of
// virtual calls on the same objects. Time scale 0 keeps fixed steps out of the measurement.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {

struct Counter : engine::Behaviour {
    int ticks = 0;
    void Update() override { benchmark::DoNotOptimize(++ticks); }
};

struct Scene {
    engine::Engine engine{engine::EngineConfig{"assets", {1334, 750}}};
    std::vector<engine::Behaviour*> behaviours;
    explicit Scene(int n) {
        for (int i = 0; i < n; ++i) {
            auto* o = engine::GameObject::Create("c");
            behaviours.push_back(o->addComponent<Counter>());
        }
        engine.runFrame(1 / 60.f);  // Start for everyone
        engine::Time::setTimeScale(0);
    }
};

void BM_EngineUpdateDispatch(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.engine.runFrame(1 / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (engine::Behaviour* b : scene.behaviours) b->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_EngineUpdateDispatch)->Arg(10000);
BENCHMARK(BM_PlainVirtualLoop)->Arg(10000);

}  // namespace

BENCHMARK_MAIN();
