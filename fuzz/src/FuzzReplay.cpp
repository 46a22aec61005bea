#include <string>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "app/InputLog.h"
#include "platform/base/Error.h"

namespace fuzz {

// The replay file reader: any bytes end in a recording or our error naming the line. What it
// reads must write back to text that reads as the same recording (every float, every entry).
int fuzzReplay(const uint8_t* data, size_t size) {
    InputLog log;
    try {
        log = InputLog::parse(std::string(asText(data, size)), "fuzz.replay");
    } catch (const engine::Error& e) {
        checkMessage(e.what(), "replay");
        return 0;
    }
    std::string once = log.write();
    std::string twice = InputLog::parse(once, "fuzz.replay").write();
    if (once != twice) throw std::logic_error("replay: a recording does not read back the same");
    return 0;
}

}  // namespace fuzz
