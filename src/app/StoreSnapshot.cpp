/*
 * Converts between the settings store and its file form: storeSlots wraps each value in an object
 * naming its kind, and writeStoreFile puts such slots under a version number and writes them out.
 */
#include "app/StoreSnapshot.h"

#include "platform/base/Error.h"
#include "platform/base/OutputFile.h"
#include "platform/store/SettingsStore.h"

json::Value storeSlots(const store::SettingsStore& store) {
    json::Value slots = json::Value::object();
    for (const std::string& key : store.keys()) {
        json::Value slot = json::Value::object();
        switch (store.kindOf(key)) {
            case store::SettingsStore::Kind::Int:
                slot["int"] = store.GetInt(key);
                break;
            case store::SettingsStore::Kind::Float:
                slot["float"] = store.GetFloat(key);
                break;
            case store::SettingsStore::Kind::String:
                slot["string"] = store.GetString(key);
                break;
            case store::SettingsStore::Kind::None:
                // This continues the loop over the keys, not the switch: a key without a kind gets
                // no entry, where a break would add an empty slot.
                continue;
        }
        slots[key] = slot;
    }
    return slots;
}

void writeStoreFile(const std::string& path, const json::Value& slots) {
    if (!slots.is_object()) throw engine::Error(path + ": the slots must be a JSON object");
    json::Value file = json::Value::object();
    file["version"] = 1;
    file["slots"] = slots;
    engine::OutputFile::write(path, json::write(file));
}
