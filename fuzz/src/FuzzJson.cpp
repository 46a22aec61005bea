#include <stdexcept>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "platform/base/Error.h"
#include "platform/json/Json.h"

namespace fuzz {

// Every JSON file of the game goes through json::parse: whatever it accepts must write out and
// read back as the same value (saves and rewritten tables depend on it).
int fuzzJson(const uint8_t* data, size_t size) {
    json::Value value;
    try {
        value = json::parse(asText(data, size), "fuzz.json");
    } catch (const engine::Error& e) {
        checkMessage(e.what(), "json::parse");
        return 0;
    }
    const std::string written = json::write(value);
    json::Value again;
    try {
        again = json::parse(written, "written.json");
    } catch (const engine::Error& e) {
        throw std::logic_error(std::string("json: its own output does not read back: ") + e.what());
    }
    if (again != value) throw std::logic_error("json: writing and reading back changed the value");
    return 0;
}

}  // namespace fuzz
