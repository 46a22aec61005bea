// Drawing cost of a crowded field: 5,000 sprites per frame through the software renderer
// (what headless screenshots use; a window's GPU renderer is faster), and the world pass that
// turns sprite components into the draw list.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backends/sdl/SoftwareCanvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldPass.h"

namespace {

constexpr int kSprites = 5000;

// The game's enemy art when it is there, else the test fixtures.
struct Art {
    // Root folder handed to the engine; the paths in files are relative to it, so the two must
    // change together.
    std::string assets;
    std::vector<std::string> files;
};

// Probes ids 1001 to 1008 and skips the missing ones, so three files on disk give three entries.
// With none found it swaps both root and list, which keeps files non-empty; populate picks an
// index below its size and relies on that.
Art art() {
    std::string root = std::string(SURVIVOR_SOURCE_DIR) + "/assets";
    Art a{root, {}};
    for (int id = 1001; id <= 1008; ++id) {
        std::string f = "art/enemy_" + std::to_string(id) + ".svg";
        if (std::filesystem::exists(root + "/" + f)) a.files.push_back(f);
    }
    if (a.files.empty()) {
        a.assets = std::string(SURVIVOR_SOURCE_DIR) + "/tests/fixtures";
        a.files = {"art/red_square.svg", "art/tall_blue.svg", "art/left_half_green.svg",
                   "art/dark_dot.svg"};
    }
    return a;
}

// A field of enemies around a camera, in creation order (as a battle makes them).
void populate(const Art& a) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<engine::Camera>();
    // The fixed seed gives both benchmarks the same field for the same art; adding, removing or
    // reordering a draw below changes the sprites after it.
    engine::Rng rng(7);
    for (int i = 0; i < kSprites; ++i) {
        engine::GameObject* o = engine::GameObject::Create("enemy");
        // Centres the draws on the origin: 0.5 gives 0 on both axes, 0.25 gives x = -4.25 and y =
        // -2.4. Braces evaluate left to right, so x takes its draw before y.
        o->transform().setPosition({static_cast<float>(rng.NextDouble() * 17 - 8.5),
                                    static_cast<float>(rng.NextDouble() * 9.6 - 4.8), 0});
        float s = 0.6f + static_cast<float>(rng.NextDouble()) * 0.6f;
        // A negative x scale mirrors the sprite, so the field mixes both facings.
        o->transform().setLocalScale({rng.Next(2) ? s : -s, s, 1});
        auto* sr = o->addComponent<engine::SpriteRenderer>();
        sr->setSprite(
            a.files[static_cast<std::size_t>(rng.Next(static_cast<int>(a.files.size())))]);
        if (rng.Next(20) == 0) sr->material().SetInt("_BeAttack", 1);
    }
}

void BM_DrawSpritesSoftware(benchmark::State& state) {
    Art a = art();
    engine::Engine engine(engine::EngineConfig{a.assets, {1334, 750}});
    populate(a);
    render::DrawList world;
    // Built once outside the loop, so the timing covers clearing and drawing only, not the world
    // pass.
    engine::renderWorld(world);
    backends::SoftwareCanvas canvas(1334, 750, nullptr);
    canvas.render(world, {});  // rasterise the art once
    double ms = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        canvas.renderer().clear({0, 0, 0, 1});
        canvas.renderer().draw(world);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                  .count();
    }
    // Mean of the hand-timed spans: 250 ms over 100 iterations reports 2.5.
    state.counters["ms_per_frame"] = ms / static_cast<double>(state.iterations());
    state.counters["geometry_calls"] = canvas.renderer().geometryCalls();
    state.counters["sprites"] = kSprites;
}
BENCHMARK(BM_DrawSpritesSoftware)->Unit(benchmark::kMillisecond);

void BM_WorldPass(benchmark::State& state) {
    Art a = art();
    engine::Engine engine(engine::EngineConfig{a.assets, {1334, 750}});
    populate(a);
    render::DrawList world;
    double ms = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // Starts each pass from an empty list; the clearing counts towards the measured time.
        world.clear();
        engine::renderWorld(world);
        benchmark::DoNotOptimize(world.commands.data());
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                  .count();
    }
    state.counters["ms_per_frame"] = ms / static_cast<double>(state.iterations());
    // Size after the last pass, so one frame's command count and not a sum over iterations.
    state.counters["commands"] = static_cast<double>(world.commands.size());
}
BENCHMARK(BM_WorldPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
