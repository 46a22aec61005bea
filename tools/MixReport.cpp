// Listens to the late battle of one bot run through the game's own mixer, offline, and prints
// what a sound designer reads before and after a change of levels: the mix's peak, its
// full-scale samples and RMS, what the master limiter did (the peak it was given, its deepest
// cut, the share of frames it turned down by more than 1 dB), and each clip as heard.
//
//   mix_report [--seed N] [--weapons N] [--from S] [--max-seconds S] [--assets-dir DIR]
//
// The late battle starts when the hero holds four weapons (--weapons), and not before S seconds
// of the battle's clock (--from), and lasts to the end of the battle. A release build plays a
// whole battle in seconds.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/LateBattleMix.h"
#include "app/TemporaryFolder.h"
#include "platform/base/Log.h"

namespace {

int usage(const char* program) {
    std::fprintf(
        stderr,
        "usage: %s [--seed N] [--weapons N] [--from S] [--max-seconds S] [--assets-dir DIR]\n",
        program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.seed = 2;
    options.assetsDir = std::string(SURVIVOR_SOURCE_DIR) + "/assets";
    LateBattleMix::Late late;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return usage(argv[0]);
        const char* value = argv[++i];
        char* end = nullptr;
        if (arg == "--seed") {
            options.seed = std::strtoull(value, &end, 10);
        } else if (arg == "--weapons") {
            late.weapons = static_cast<int>(std::strtol(value, &end, 10));
        } else if (arg == "--from") {
            late.from = std::strtod(value, &end);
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
    // The battle's own lines (waves, the bot's progress) would bury the report: only its
    // warnings and errors are shown.
    engine::logging::setStderrEnabled(false);
    engine::logging::addSink([](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Info)
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    try {
        TemporaryFolder saves("mix_report");
        if (saves.path().empty()) throw std::runtime_error("no temporary folder for the profile");
        options.saveDir = saves.path();
        const LateBattleMix::Figures figures = LateBattleMix::listen(options, late);
        std::printf("seed %llu, from %d weapons\n%s",
                    static_cast<unsigned long long>(*options.seed), late.weapons,
                    figures.report().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mix_report: %s\n", e.what());
        return 1;
    }
    return 0;
}
