#include <iostream>

#include "app/CommandLine.h"
#include "app/Game.h"

#ifndef SURVIVOR_VERSION
#define SURVIVOR_VERSION "dev"
#endif

int main(int argc, char** argv) {
    ParseResult parsed = parseCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "survivor: " << parsed.error << "\n" << usageText();
        return 2;
    }
    const Options& options = parsed.options;
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    if (options.version) {
        std::cout << "survivor " << SURVIVOR_VERSION << "\n";
        return 0;
    }
    Game game(options);
    return game.run();
}
