/*
 * Holds the parts of LocalSave that need no template: number conversion, error and log texts, and
 * clearing. wrongSlot and outOfRange throw inside the try blocks of LoadData and SaveData, which
 * turn the exception into a log line and a default value or false.
 */
#include "foundation/save/LocalSave.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/base/Decimal.h"
#include "platform/base/Error.h"
#include "platform/base/Log.h"

namespace localsave_detail {

namespace {
const char* kindName(store::SettingsStore::Kind kind) {
    switch (kind) {
        case store::SettingsStore::Kind::Int:
            return "an int";
        case store::SettingsStore::Kind::Float:
            return "a float";
        case store::SettingsStore::Kind::String:
            return "a string";
        case store::SettingsStore::Kind::None:
            break;
    }
    // Completes the message of wrongSlot as "found no slot".
    return "no";
}
}  // namespace

json::Value floatValue(float value) {
    if (!std::isfinite(value)) {
        throw engine::Error("JSON has no number for " + std::to_string(value));
    }
    // Whole values below 1e15 fit an int64_t exactly, so 1.0f is written as 1. The bound also
    // keeps the cast defined, as a larger float could overflow the integer.
    if (value == std::trunc(value) && std::fabs(value) < 1e15f) {
        return static_cast<int64_t>(value);
    }
    char text[32];
    // Goes through the float's own decimal text: 0.4f becomes "0.4" and is read back as the double
    // 0.4. Widening it directly would give 0.4000000059604645.
    char* end = engine::writeDecimal(text, text + sizeof text, value).ptr;
    double widened = value;
    engine::readDecimal(text, end, widened);
    return widened;
}

void wrongSlot(const store::SettingsStore& store, const std::string& key, const char* expected) {
    throw engine::Error(std::string("expected ") + expected + " slot, found " +
                        kindName(store.kindOf(key)) + " slot");
}

void outOfRange(const std::string& key, double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    throw engine::Error(key + ": " + text + " is out of the slot's range");
}

void logMissing(const std::string& key) {
    engine::Log("Use default data: " + key);
}

void logUnreadable(const std::string& key, const std::exception& error) {
    // nlohmann's own errors start with "[json.exception.type_error.302] "; the reader needs
    // only the reason.
    std::string_view text = error.what();
    if (text.starts_with("[json.exception.")) {
        auto end = text.find("] ");
        // Skips the two characters of "] " as well; a text without that mark is logged whole.
        if (end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    engine::LogWarning("读取配置错误, key = " + key + ", " + std::string(text));
}

void logUnsaved(const std::string& key, const std::exception& error) {
    engine::LogError("Set default data: " + key + " error:" + error.what());
}

}  // namespace localsave_detail

void LocalSave::ClearData(const std::string& key) {
    store::SettingsStore& store = store::SettingsStore::current();
    store.DeleteKey(key);
    // DeleteKey is followed by Save so that the removal reaches the disk now and not with some
    // later write.
    store.Save();
}

void LocalSave::ClearAllData() {
    store::SettingsStore& store = store::SettingsStore::current();
    store.DeleteAll();
    store.Save();
}
