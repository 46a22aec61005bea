#include <sstream>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "app/Numbers.h"
#include "app/ScriptCommands.h"
#include "app/ScriptDriver.h"
#include "platform/base/Error.h"

namespace fuzz {

// The script language (what QA and the command-line tests feed the game) without a running
// game: every line is split into words and looked up in the command table with its argument
// count, and every argument goes through the strict number readers the commands use. Whatever
// the text, that ends in a value or our error, never a cast of an unchecked number.
int fuzzScript(const uint8_t* data, size_t size) {
    const ScriptCommands& commands = ScriptCommands::builtIn();
    std::istringstream in{std::string(asText(data, size))};
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> words = ScriptDriver::split(line);
        if (words.empty() || words[0].front() == '#') continue;
        std::size_t nameWords = 0;
        if (const ScriptCommand* command = commands.find(words, nameWords)) {
            for (std::size_t i = nameWords; i < words.size(); ++i) {
                parseWholeNumber(words[i], 0, kMaxFrames);
                parseDecimal(words[i], -kMaxSeconds, kMaxSeconds);
                checkMessage(quoteCut(words[i]), "quoteCut");
            }
            (void)command;
        }
    }
    return 0;
}

}  // namespace fuzz
