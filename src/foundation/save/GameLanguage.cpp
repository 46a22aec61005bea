/*
 * Settles which language is shown and hands its texts to ui::Translation. Load takes the first
 * non-empty code from the run's override, the stored choice and the system's tag. Load and Choose
 * both end in show, but only Choose writes to the store. SetForRun merely records the override, so
 * it must come before Load to count.
 */
#include "foundation/save/GameLanguage.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "foundation/config/LanguageFile.h"
#include "foundation/save/LocalDataName.h"
#include "foundation/save/LocalSave.h"
#include "platform/base/Log.h"
#include "platform/store/SettingsStore.h"
#include "platform/target/Target.h"
#include "platform/ui/Translation.h"

std::string GameLanguage::runLanguage_;

namespace {

// The stored choice, or "" when there is none that the game knows.
std::string storedLanguage() {
    store::SettingsStore* store = store::SettingsStore::currentOrNull();
    if (!store || !store->HasKey(LocalDataName::SettingLanguage)) return "";
    std::string code = LocalSave::LoadData<std::string>(LocalDataName::SettingLanguage);
    if (GameLanguage::Known(code)) return code;
    // The stored text can be of any length, so the log gets at most 16 characters of it.
    engine::LogWarning(std::string(LocalDataName::SettingLanguage) + ": no language '" +
                       code.substr(0, 16) + "' in the game; the system's is shown");
    return "";
}

}  // namespace

bool GameLanguage::Known(const std::string& code) {
    return code == kChinese || code == kEnglish;
}

std::string GameLanguage::FromSystem(const std::string& tag) {
    std::string t = tag;
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char may hold.
    std::transform(t.begin(), t.end(), t.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Cuts at the first separator: "zh_CN.UTF-8" gives "zh" and "en-US" gives "en". Without a
    // separator the whole tag is kept.
    const std::string language = t.substr(0, t.find_first_of("_-.@"));
    if (language.empty() || language == "c" || language == "posix" || language == "zh")
        return kChinese;
    return kEnglish;
}

void GameLanguage::Load() {
    std::string code = runLanguage_;
    if (code.empty()) code = storedLanguage();
    if (code.empty()) code = FromSystem(target::systemLanguage());
    show(code);
}

std::string GameLanguage::Current() {
    std::string shown = ui::Translation::language();
    return shown.empty() ? kChinese : shown;
}

void GameLanguage::Choose(const std::string& code) {
    // An unknown code changes neither the screen nor the store.
    if (!Known(code)) return;
    show(code);
    LocalSave::SaveData<std::string>(LocalDataName::SettingLanguage, code, true);
}

void GameLanguage::SetForRun(const std::string& code) {
    runLanguage_ = Known(code) ? code : "";
}

void GameLanguage::show(const std::string& code) {
    std::map<std::string, std::string> texts;
    if (code != kChinese) {
        try {
            texts = LanguageFile::read(code);
        } catch (const std::exception& e) {
            // The texts stay empty but the code is still set below, so Current reports the
            // requested language even when its file could not be read.
            engine::LogError(e.what());
        }
    }
    ui::Translation::set(code, std::move(texts));
}
