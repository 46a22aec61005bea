/*
 * Turns the command line into a single action. Each test in main returns, so the first that
 * applies decides the run: a parse error, help, version, a check, an option without its tool, and
 * at last the game. Exit code 2 marks a command line that was turned down, while checks and the
 * game supply their own codes.
 */
#include <iostream>

#include "app/CommandLine.h"
#include "app/DataCheck.h"
#include "app/Game.h"
#include "app/ScriptCommands.h"
#include "app/UiCheck.h"

#ifndef SURVIVOR_VERSION
#define SURVIVOR_VERSION "dev"
#endif

namespace {

// Options of tools still to come: the bot, recording and replays, the balance runs.
const char* laterToolOption(const Options& o) {
    // The order decides which option the message names: with both --autoplay and --balance given,
    // only --autoplay is reported.
    if (o.autoplay) return "--autoplay";
    if (!o.record.empty()) return "--record";
    if (!o.replay.empty()) return "--replay";
    if (o.balance > 0) return "--balance";
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    ParseResult parsed = parseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "survivor: " << parsed.error << "\n" << usageText();
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::cout << usageText() << "script commands (--script FILE, one a line):\n"
                  << ScriptCommands::builtIn().help();
        return 0;
    }
    if (options.version) {
        std::cout << "survivor " << SURVIVOR_VERSION << "\n";
        return 0;
    }
    if (options.checkData) return runDataCheck(options);
    if (options.checkUi) return runUiCheck(options);
    if (const char* flag = laterToolOption(options)) {
        std::cerr << "survivor: " << flag
                  << " is not in this build yet (the battle is: try --battle)\n";
        return 2;
    }
    Game game(options);
    return game.run();
}
