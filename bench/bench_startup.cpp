// Start-up to an interactive main menu, as the app does it (headless backend, the shipped
// assets and tables, a fresh profile in a temporary folder): the game put together and the
// start scene built with its loading screen, the loading bar's frames, and the frame that
// opens the main menu. The bar fills over 2 s of game time, and its frames are paced as a
// window shows them, 60 a second (what the game does meanwhile, making the music, goes on
// beside them); `startup_ms` is everything but the bar: the game put together and the frame
// that opens the menu. `bar_frames_ms` is the bar's frames' own work. One iteration is one
// start-up of a new game. The first repetition also pays for what a process does once (SDL
// and the font found, files first read); the later ones show a warm process.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "platform/base/Log.h"
#include "screens/BaseUI.h"
#include "screens/UIManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// A profile folder of its own for each start-up, removed afterwards.
class FreshProfile {
public:
    FreshProfile() {
        path_ = std::filesystem::temp_directory_path() /
                ("survivor-startup-" + std::to_string(++count_) + "-" +
                 std::to_string(Clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(path_);
    }
    ~FreshProfile() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    FreshProfile(const FreshProfile&) = delete;
    FreshProfile& operator=(const FreshProfile&) = delete;
    std::string path() const { return path_.string(); }

private:
    static inline int count_ = 0;
    std::filesystem::path path_;
};

bool menuIsUp() {
    BaseUI* menu = UIManager::getInstance().findUI("StartView");
    return menu && menu->uiinitover;
}

void BM_StartUp(benchmark::State& state) {
    engine::logging::setStderrEnabled(false);
    double built = 0, bar = 0, menu = 0;
    int barFrames = 0;
    for (auto _ : state) {
        FreshProfile profile;
        Options options;
        options.headless = true;
        options.seed = 1;
        options.assetsDir = std::string(SURVIVOR_SOURCE_DIR) + "/assets";
        options.dataDir = options.assetsDir + "/StreamingAssets";
        options.saveDir = profile.path();

        Clock::time_point start = Clock::now();
        Game game(options);
        if (!game.ready()) {
            state.SkipWithError("the game did not come up");
            break;
        }
        built += msSince(start);
        // The loading bar's frames, then the one that opens the menu.
        int frames = 0;
        for (; frames < 1000 && !menuIsUp(); ++frames) {
            Clock::time_point f = Clock::now();
            game.runFrames(1);
            double ms = msSince(f);
            if (menuIsUp()) {
                menu += ms;
            } else {
                bar += ms;
                std::this_thread::sleep_until(f + std::chrono::microseconds(16667));
            }
        }
        if (!menuIsUp()) {
            state.SkipWithError("no main menu after 1,000 frames");
            break;
        }
        barFrames += frames - 1;
    }
    auto per = [&state](double total) { return total / static_cast<double>(state.iterations()); };
    state.counters["built_ms"] = per(built);
    state.counters["menu_frame_ms"] = per(menu);
    state.counters["bar_frames"] = per(barFrames);
    state.counters["bar_frames_ms"] = per(bar);
    // What the target counts: everything but the bar.
    state.counters["startup_ms"] = per(built + menu);
    engine::logging::setStderrEnabled(true);
}
BENCHMARK(BM_StartUp)->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
