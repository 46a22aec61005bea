#pragma once

#include <cstddef>
#include <cstdint>

// One entry point per reader that takes outside input. Each returns 0 when the input was read
// or refused with engine::Error; anything else (another exception, a broken round trip, an
// over-long message) escapes as an exception, so libFuzzer and the replay test both see it.
// Sanitizer reports, crashes and hangs are found by running them.
namespace fuzz {

int fuzzJson(const uint8_t* data, size_t size);
int fuzzDataFolder(const uint8_t* data, size_t size);
int fuzzSettings(const uint8_t* data, size_t size);
int fuzzUiPackage(const uint8_t* data, size_t size);
int fuzzPrefab(const uint8_t* data, size_t size);
int fuzzScene(const uint8_t* data, size_t size);
int fuzzSvgSize(const uint8_t* data, size_t size);
int fuzzScript(const uint8_t* data, size_t size);
int fuzzReplay(const uint8_t* data, size_t size);
int fuzzGameTemplate(const uint8_t* data, size_t size);
// Before the first input of a libFuzzer run: what costs more than an input may take, once.
void prepareDataFolder();

struct Target {
    const char* name;  // the folder fuzz/NAME holds its corpus, regressions and pending inputs
    int (*run)(const uint8_t*, size_t);
    void (*prepare)() = nullptr;
};

inline constexpr Target kTargets[] = {
    {"json", fuzzJson},
    // Keeps a game of its own, at the start scene between inputs.
    {"data_folder", fuzzDataFolder, prepareDataFolder},
    {"settings", fuzzSettings},
    {"ui_package", fuzzUiPackage},
    {"prefab", fuzzPrefab},
    {"scene", fuzzScene},
    {"svg_size", fuzzSvgSize},
    {"script", fuzzScript},
    {"replay", fuzzReplay},
    // Last: its battle stays for the rest of the process.
    {"game_template", fuzzGameTemplate},
};

}  // namespace fuzz
