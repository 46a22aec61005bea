#pragma once

#include <string>

#include "platform/json/Json.h"

namespace store {
class SettingsStore;
}

// The store's slots in its own file's form ({"PlayerGold":{"int":250},...}): what a recorded
// run started with, so that its replay starts from the same profile.
json::Value storeSlots(const store::SettingsStore& store);

// Writes a store file holding those slots at path (a replay's temporary profile). Throws
// engine::Error when the slots are not an object of slots or the file cannot be written.
void writeStoreFile(const std::string& path, const json::Value& slots);
