// Listens to the late battle of one bot run through the game's own mixer, offline, and prints
// what a sound designer reads before and after a change of levels: the mix's peak, its
// full-scale samples and RMS, what the master limiter did (the peak it was given, its deepest
// cut, the share of frames it turned down by more than 1 dB), and each clip as heard.
//
//   mix_report [--seed N] [--weapons N] [--max-seconds S] [--assets-dir DIR]
//
// The late battle starts when the hero holds four weapons (--weapons) and lasts to the end of
// the battle. A release build plays a whole battle in a minute or two.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "app/LateBattleMix.h"
#include "app/TemporaryFolder.h"

namespace {

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--seed N] [--weapons N] [--max-seconds S] [--assets-dir DIR]\n",
                 program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.seed = 2;
    options.assetsDir = std::string(SURVIVOR_SOURCE_DIR) + "/assets";
    int weapons = 4;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage(argv[0]);
        const char* value = argv[++i];
        char* end = nullptr;
        if (arg == "--seed") {
            options.seed = std::strtoull(value, &end, 10);
        } else if (arg == "--weapons") {
            weapons = static_cast<int>(std::strtol(value, &end, 10));
        } else if (arg == "--max-seconds") {
            options.maxSeconds = std::strtod(value, &end);
        } else if (arg == "--assets-dir") {
            options.assetsDir = value;
            continue;
        } else {
            return usage(argv[0]);
        }
        if (end == value || *end != '\0') return usage(argv[0]);
    }
    try {
        TemporaryFolder saves("mix_report");
        if (saves.path().empty()) throw std::runtime_error("no temporary folder for the profile");
        options.saveDir = saves.path();
        const LateBattleMix::Figures figures = LateBattleMix::listen(options, weapons);
        std::printf("seed %llu, from %d weapons\n%s",
                    static_cast<unsigned long long>(*options.seed), weapons,
                    figures.report().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mix_report: %s\n", e.what());
        return 1;
    }
    return 0;
}
