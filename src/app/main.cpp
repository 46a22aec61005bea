/*
 * Parses the command line, runs one mode and returns its result as the exit status. Help, version,
 * the two checks and the text list are answered before conflict() looks at the options, so a bad
 * combination does not stop them. Replay and balance runs go to their own runners; autoplay,
 * scripts, screenshots and ordinary play share one Game built from a copy of the options. A
 * refused command line ends with status 2.
 */
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/BalanceRun.h"
#include "app/CommandLine.h"
#include "app/DataCheck.h"
#include "app/Game.h"
#include "app/ReplayRun.h"
#include "app/ScriptCommands.h"
#include "app/StopSignal.h"
#include "app/TemporaryFolder.h"
#include "app/UiCheck.h"

#ifndef SURVIVOR_VERSION
// Used when the build defines no version; --version then prints "survivor dev".
#define SURVIVOR_VERSION "dev"
#endif

namespace {

// Options that cannot go together: "" or the reason.
std::string conflict(const Options& o) {
    // Adds 1 for each mode asked for: --script with --replay makes 2 and is refused, while 0 is
    // ordinary play and passes. The checks below run in order and the first reason found is the
    // one reported.
    int modes = (o.autoplay ? 1 : 0) + (!o.script.empty() ? 1 : 0) + (!o.replay.empty() ? 1 : 0) +
                (o.balance > 0 ? 1 : 0) + (!o.screenshot.empty() ? 1 : 0);
    if (modes > 1)
        return "choose one of --autoplay, --script, --replay, --balance and --screenshot";
    if (!o.record.empty() && (!o.replay.empty() || o.balance > 0))
        return "--record records a played run, not a replay or the balance runs";
    if (o.maxSeconds && !o.autoplay && o.balance == 0)
        return "--max-seconds goes with --autoplay or --balance";
    if (o.bot && !o.autoplay && o.balance == 0) return "--bot goes with --autoplay or --balance";
    if ((o.jobs > 0 || o.balanceJson || !o.balancePlot.empty()) && o.balance == 0)
        return "--jobs, --balance-json and --balance-plot go with --balance";
    if (o.window && o.balance > 0)
        return "--balance plays its battles headless; --window does not go with it";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    stopsignal::install();
    ParseResult parsed = parseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        // Errors go to stderr with the usage text and status 2; a requested --help prints to
        // stdout with status 0, so its output can be piped.
        std::cerr << "survivor: " << parsed.error << "\n" << usageText();
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::cout << usageText() << "script commands (--script FILE, one a line):\n"
                  << ScriptCommands::builtIn().help()
                  << "dump prints one JSON object: frame, time, unscaledTime, timeScale, scene, "
                     "screens,\n  battle, player, hud, prefs (every stored key) and audio (every "
                     "sound source: its\n  name, the volume in force, its clip, whether that clip "
                     "plays)\n";
        return 0;
    }
    if (options.version) {
        std::cout << "survivor " << SURVIVOR_VERSION << "\n";
        return 0;
    }
    if (options.checkData) return runDataCheck(options);
    if (options.checkUi) return runUiCheck(options);
    if (options.listTexts) return runTextList(options);
    if (std::string why = conflict(options); !why.empty()) {
        std::cerr << "survivor: " << why << "\n" << usageText();
        return 2;
    }
    // After conflict() has passed, at most one of replay and balance is set, so the order of these
    // two lines decides nothing.
    if (!options.replay.empty()) return runReplay(options);
    if (options.balance > 0) return runBalance(options);
    // The bot plays in a profile of its own unless told where: a run of it must neither add to
    // the player's gold nor depend on it (the same seed prints the same line).
    Options run = options;
    // Declared before the Game because locals are destroyed in reverse order: the folder object
    // outlives the Game that keeps its profile there.
    std::optional<TemporaryFolder> botProfile;
    // A save folder given on the command line wins over the temporary one. The path is written
    // into the copy, since the parsed options are const.
    if (run.autoplay && run.saveDir.empty()) {
        botProfile.emplace("survivor-autoplay");
        if (botProfile->path().empty()) {
            std::cerr << "survivor: cannot make a temporary folder for the bot's profile\n";
            return 1;
        }
        run.saveDir = botProfile->path();
    }
    // On the heap: in the browser the frame loop goes on after main's stack is gone.
    auto game = std::make_unique<Game>(run);
    return game->run();
}
