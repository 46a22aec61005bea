// The settings store with many slots: loading a saved file and saving it, 20,000 to a million
// keys. Both should grow linearly with the number of keys (items per second stays flat).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/store/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

// A saved file of n int slots in a folder of its own, removed afterwards.
class SavedFile {
public:
    explicit SavedFile(int n) {
        folder_ = fs::temp_directory_path() /
                  ("survivor-bench-store-" + std::to_string(::getpid()) + "-" + std::to_string(n));
        fs::create_directories(folder_);
        store::SettingsStore s(path());
        char key[32];
        for (int i = 0; i < n; ++i) {
            std::snprintf(key, sizeof key, "k%07d", i);
            s.SetInt(key, i);
        }
        s.Save();
    }
    ~SavedFile() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    std::string path() const { return (folder_ / "prefs.json").string(); }

private:
    fs::path folder_;
};

void BM_StoreLoad(benchmark::State& state) {
    SavedFile file(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        store::SettingsStore s(file.path());
        benchmark::DoNotOptimize(s.HasKey("k0000000"));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StoreSave(benchmark::State& state) {
    SavedFile file(static_cast<int>(state.range(0)));
    store::SettingsStore s(file.path());
    for (auto _ : state) benchmark::DoNotOptimize(s.Save());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_StoreLoad)->Arg(20000)->Arg(80000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreSave)->Arg(20000)->Arg(80000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
