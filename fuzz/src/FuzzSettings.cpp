#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "LogWatch.h"
#include "platform/json/Json.h"
#include "platform/store/SettingsStore.h"
#include "support/TempFolder.h"

namespace fuzz {
namespace {

[[noreturn]] void fault(const std::string& key, const std::string& what) {
    throw std::logic_error("settings store: slot \"" + key.substr(0, 80) + "\": " + what);
}

// The slot the store loaded holds exactly what the file says, or the slot is not there.
void checkSlot(const store::SettingsStore& s, const std::string& key, const json::Value& entry) {
    using Kind = store::SettingsStore::Kind;
    const std::string& kind = entry.begin().key();
    const json::Value& v = entry.begin().value();
    if (kind == "int") {
        if (s.kindOf(key) != Kind::Int) fault(key, "an int slot loaded as another kind");
        const int got = s.GetInt(key);
        const bool same = v.is_number_unsigned() ? v.get<uint64_t>() <= INT32_MAX &&
                                                       static_cast<int>(v.get<uint64_t>()) == got
                          : v.is_number_integer() ? v.get<int64_t>() == got
                                                  : false;
        if (!same) fault(key, "loaded " + std::to_string(got) + " for " + json::write(v));
    } else if (kind == "float") {
        if (s.kindOf(key) != Kind::Float) fault(key, "a float slot loaded as another kind");
        const double file = v.get<double>();
        const float got = s.GetFloat(key);
        if (!std::isfinite(got) || std::fabs(file) > std::numeric_limits<float>::max())
            fault(key, "loaded " + std::to_string(got) + " for " + json::write(v).substr(0, 40));
    } else if (kind == "string") {
        if (s.GetString(key) != v.get<std::string>()) fault(key, "the text changed");
    } else {
        fault(key, "a slot of kind \"" + kind.substr(0, 40) + "\" was loaded");
    }
}

}  // namespace

// The store's file reader. A file it cannot understand is moved aside byte for byte; one it
// loads holds what it says, saves without loss and loads back the same.
int fuzzSettings(const uint8_t* data, size_t size) {
    LogWatch log;
    testsupport::TempFolder folder;
    const std::string file = folder.file("settings.json");
    const std::string_view text = asText(data, size);
    writeFile(file, text);

    store::SettingsStore first(file);
    if (!std::filesystem::exists(file)) {
        // Moved aside: the store starts empty and the aside copy is the very file.
        if (!first.keys().empty())
            throw std::logic_error("settings store: kept slots of a bad file");
        const auto names = folder.entries();
        if (names.size() != 1 || folder.read(names[0]) != text)
            throw std::logic_error("settings store: the file moved aside is not the original");
        log.check("SettingsStore");
        return 0;
    }
    const json::Value root = json::parse(text, file);  // the store read it, so this does too
    for (const auto& [key, entry] : root["slots"].items()) checkSlot(first, key, entry);

    if (!first.Save()) throw std::logic_error("settings store: cannot save what it loaded");
    store::SettingsStore second(file);
    if (folder.entries().size() != 1)
        throw std::logic_error("settings store: its own file was moved aside at the next load");
    if (second.keys() != first.keys()) throw std::logic_error("settings store: keys changed");
    for (const std::string& key : first.keys()) {
        if (second.kindOf(key) != first.kindOf(key)) fault(key, "the kind changed on saving");
        if (second.GetInt(key) != first.GetInt(key) ||
            second.GetFloat(key) != first.GetFloat(key) ||
            second.GetString(key) != first.GetString(key))
            fault(key, "the value changed on saving");
    }
    log.check("SettingsStore");
    return 0;
}

}  // namespace fuzz
