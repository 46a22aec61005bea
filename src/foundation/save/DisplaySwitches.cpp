/*
 * Keeps the three switches in static flags, so reading one never touches the settings store. Load
 * fills the flags from the store, and each setter changes its flag first and then saves it. Only
 * the hit flash is also pushed to the renderer.
 */
#include "foundation/save/DisplaySwitches.h"

#include <cstdint>
#include <string>

#include "foundation/save/LocalDataName.h"
#include "foundation/save/LocalSave.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderWorld.h"
#include "platform/store/SettingsStore.h"

bool DisplaySwitches::damageText_ = true;
bool DisplaySwitches::hitFlash_ = true;
bool DisplaySwitches::screenShake_ = true;

namespace {

// A switch as stored; on when the key is absent (a new profile).
bool storedSwitch(const std::string& key) {
    store::SettingsStore* store = store::SettingsStore::currentOrNull();
    if (!store || !store->HasKey(key)) return true;
    int32_t value = LocalSave::LoadData<int32_t>(key);  // warns about a slot of another kind
    // LoadData gives 0 for a slot of another kind, which would read as off, so the kind is checked
    // again and the switch stays on.
    if (store->kindOf(key) != store::SettingsStore::Kind::Int) return true;
    return value != 0;
}

void applyHitFlash(bool on) {
    // Without a running engine only the flag changes.
    if (engine::Engine::currentOrNull()) engine::RenderWorld::current().setHitFlash(on);
}

}  // namespace

void DisplaySwitches::Load() {
    damageText_ = storedSwitch(LocalDataName::SettingDamageText);
    hitFlash_ = storedSwitch(LocalDataName::SettingHitFlash);
    screenShake_ = storedSwitch(LocalDataName::SettingScreenShake);
    applyHitFlash(hitFlash_);
}

void DisplaySwitches::DamageText(bool on) {
    // SaveData reports failure by its result and does not throw, so the new setting holds for this
    // run even when it cannot be stored.
    damageText_ = on;
    LocalSave::SaveData<int32_t>(LocalDataName::SettingDamageText, on ? 1 : 0, true);
}

void DisplaySwitches::HitFlash(bool on) {
    hitFlash_ = on;
    applyHitFlash(on);
    LocalSave::SaveData<int32_t>(LocalDataName::SettingHitFlash, on ? 1 : 0, true);
}

void DisplaySwitches::ScreenShake(bool on) {
    screenShake_ = on;
    LocalSave::SaveData<int32_t>(LocalDataName::SettingScreenShake, on ? 1 : 0, true);
}
