#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/BotStyle.h"

// The options of the `survivor` command (the contract of the automation docs).
struct Options {
    bool headless = false;
    bool window = false;  // --window: show the window even with --script/--autoplay/--replay
    std::string script;   // --script FILE ("-" = standard input)
    bool autoplay = false;
    std::optional<BotStyle> bot;  // --bot STYLE; the default style when not given
    std::optional<double> maxSeconds;
    std::optional<uint64_t> seed;
    std::string assetsDir;
    std::string dataDir;
    std::string saveDir;
    std::string screenshot;
    int frames = 1;
    bool checkData = false;
    std::string checkDataDir;
    bool checkUi = false;
    bool battle = false;
    std::string record;
    std::string replay;
    int balance = 0;
    int jobs = 0;  // --jobs J; 0 = one per core
    bool balanceJson = false;
    std::string balancePlot;  // --balance-plot FILE.svg
    bool invincible = false;
    std::string lang;  // --lang zh|en: the language of this run, not stored
    bool listTexts = false;
    std::string listTextsLang;  // --list-texts [LANG]: beside the English, or LANG's
    bool version = false;
    bool help = false;
    // Not options: a replay's recorded drawing area (pixels), 0 for the backend's own.
    float outputWidth = 0;
    float outputHeight = 0;

    // No window: headless asked for, or implied by a scripted/automatic run without --window.
    bool runsHeadless() const {
        if (headless) return true;
        bool automated =
            !script.empty() || autoplay || !replay.empty() || !screenshot.empty() || balance > 0;
        return automated && !window;
    }
    // A person plays in a window: no script, bot or replay drives the run.
    bool playerAtWindow() const {
        return !runsHeadless() && script.empty() && !autoplay && replay.empty();
    }
};

struct ParseResult {
    Options options;
    std::string error;  // non-empty: bad options (exit status 2)
};

ParseResult parseCommandLine(int argc, char** argv);
const char* usageText();
