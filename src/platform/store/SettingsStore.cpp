#include "platform/store/SettingsStore.h"

#include <unistd.h>

#include <SDL.h>

#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/base/OutputFile.h"
#include "platform/base/RegularFile.h"
#include "platform/json/Json.h"
#include "platform/store/ProfileLock.h"
#include "platform/target/Target.h"

namespace store {
namespace {

constexpr int kFormatVersion = 1;

SettingsStore* g_current = nullptr;

namespace fs = std::filesystem;

// The file must be able to hold every key and string: nlohmann refuses to write invalid UTF-8,
// and finding that out at Save() would leave a value in memory that can never be saved.
void requireUtf8(const std::string& text, const std::string& key, const char* what) {
    try {
        (void)nlohmann::json(text).dump();
    } catch (const nlohmann::json::type_error&) {
        throw engine::Error("settings store: " + std::string(what) + " of key \"" + key +
                            "\" is not valid UTF-8");
    }
}

void requireKey(const std::string& key) {
    requireUtf8(key, key, "the name");
}

// Keys in messages are cut: a hostile file may hold a name of a megabyte.
std::string cut(const std::string& text) {
    if (text.size() <= json::kExcerptBytes) return text;
    std::size_t end = json::kExcerptBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "...";
}

std::string errnoText(const std::string& action, const std::string& path) {
    return action + " " + path + ": " + std::strerror(errno);
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

SettingsStore::SettingsStore(std::string filePath)
    : filePath_(std::move(filePath)), lock_(std::make_unique<ProfileLock>(filePath_)) {
    if (lock_->takenByAnother()) {
        // Read, so that this game shows the progress; never written, not even moved aside.
        notSavingReason_ = "the profile in " + lock_->folder() + " is in use by another game";
        engine::LogWarning("settings store: " + notSavingReason_ +
                           "; this game reads it and saves nothing there");
    } else {
        removeStaleTemporaries();
    }
    load();
}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::inUseByAnotherGame() const {
    return lock_->takenByAnother();
}

void SettingsStore::removeStaleTemporaries() const {
    // Only the holder of the lock writes here: whatever a save left half-written is a killed
    // run's. Links among them are removed, never followed.
    const fs::path file(filePath_);
    const std::string prefix = engine::OutputFile::temporaryPrefix(file.filename().string());
    const std::string legacy = file.filename().string() + ".tmp";
    std::error_code ec;
    fs::directory_iterator it(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec),
        end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0 || name == legacy) ::unlink(it->path().c_str());
    }
}

SettingsStore& SettingsStore::current() {
    assert(g_current && "no settings store is set");
    return *g_current;
}

SettingsStore* SettingsStore::currentOrNull() {
    return g_current;
}

void SettingsStore::setCurrent(SettingsStore* store) {
    g_current = store;
}

SettingsStore::Kind SettingsStore::kindOf(const std::string& key) const {
    auto it = slots_.find(key);
    if (it == slots_.end()) return Kind::None;
    switch (it->second.index()) {
        case 0:
            return Kind::Int;
        case 1:
            return Kind::Float;
        default:
            return Kind::String;
    }
}

bool SettingsStore::HasKey(const std::string& key) const {
    return slots_.count(key) != 0;
}

int SettingsStore::GetInt(const std::string& key, int fallback) const {
    auto it = slots_.find(key);
    if (it == slots_.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float SettingsStore::GetFloat(const std::string& key, float fallback) const {
    auto it = slots_.find(key);
    if (it == slots_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = slots_.find(key);
    if (it == slots_.end()) return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

void SettingsStore::SetInt(const std::string& key, int value) {
    requireKey(key);
    slots_[key] = value;
}

void SettingsStore::SetFloat(const std::string& key, float value) {
    requireKey(key);
    if (!std::isfinite(value)) {
        throw engine::Error("settings store: key \"" + key +
                            "\": a float slot needs a finite number");
    }
    slots_[key] = value;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
    requireKey(key);
    requireUtf8(value, key, "the text");
    slots_[key] = value;
}

void SettingsStore::DeleteKey(const std::string& key) {
    slots_.erase(key);
}

void SettingsStore::DeleteAll() {
    slots_.clear();
}

std::vector<std::string> SettingsStore::keys() const {
    std::vector<std::string> out;
    out.reserve(slots_.size());
    for (const auto& [key, slot] : slots_) out.push_back(key);
    return out;
}

bool SettingsStore::Save() {
    if (!notSavingReason_.empty()) return false;  // said once, at start
    try {
        saveOrThrow();
        return true;
    } catch (const engine::Error& e) {
        engine::LogError(e.what());
        return false;
    }
}

void SettingsStore::saveOrThrow() {
    if (!notSavingReason_.empty()) return;
    try {
        writeFile();
    } catch (const std::exception& e) {
        throw engine::Error("settings store: " + std::string(e.what()));
    }
}

void SettingsStore::writeFile() const {
    // Written by hand: building an ordered JSON object searches it on every insertion, which
    // takes minutes for a million slots.
    std::string text = "{\"version\":" + std::to_string(kFormatVersion) + ",\"slots\":{";
    bool first = true;
    for (const auto& [key, slot] : slots_) {
        if (!first) text += ',';
        first = false;
        text += json::write(json::Value(key));
        if (const int* i = std::get_if<int>(&slot)) {
            text += ":{\"int\":" + std::to_string(*i) + "}";
        } else if (const float* f = std::get_if<float>(&slot)) {
            text += ":{\"float\":" + json::write(json::Value(*f)) + "}";
        } else {
            text += ":{\"string\":" + json::write(json::Value(std::get<std::string>(slot))) + "}";
        }
    }
    text += "}}";

    const fs::path folder = fs::path(filePath_).parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::create_directories(folder, ec) && ec)
        throw engine::Error("cannot write " + filePath_ + ": cannot make the folder " +
                            folder.string() + ": " + ec.message());
    engine::OutputFile::write(filePath_, text, true);
    target::savesChanged();
}

void SettingsStore::load() {
    std::optional<std::string> read;
    try {
        read = engine::RegularFile::read(filePath_, kMaxFileBytes);
    } catch (const engine::Error& e) {
        // Not the file's fault, or not a file at all: keep it for a later run that can read it,
        // and never replace it with what this run knows.
        holdBackSaving(std::string(e.what()) + "; it is kept as it is");
        return;
    }
    if (!read) {
        checkFolder();
        return;
    }
    const std::string& text = *read;

    std::map<std::string, Slot> loaded;
    // A hostile file may hold a million refused slots: the first few are named, the rest counted.
    constexpr std::size_t kNamedRefusals = 5;
    std::vector<std::string> refused;
    std::size_t refusedCount = 0;
    try {
        json::Value root = json::parse(text, filePath_);
        if (!root.is_object()) {
            throw engine::Error(filePath_ + ": expected an object, found " + json::typeName(root));
        }
        auto version = root.find("version");
        if (version == root.end() || !version->is_number_integer() || *version != kFormatVersion) {
            throw engine::Error(filePath_ + ": version: expected " +
                                std::to_string(kFormatVersion));
        }
        auto slots = root.find("slots");
        if (slots == root.end() || !slots->is_object()) {
            throw engine::Error(filePath_ + ": slots: expected an object");
        }
        for (const auto& item : slots->items()) {
            const std::string& key = item.key();
            const json::Value& entry = item.value();
            // Built only for a message: a million slots are read without a million of them.
            auto place = [&] { return filePath_ + ": slots." + cut(key) + ": "; };
            if (!entry.is_object() || entry.size() != 1) {
                throw engine::Error(place() + "expected an object with one of int, float, string");
            }
            auto member = entry.begin();  // kept: the key is read through the iterator
            const std::string kind = member.key();
            const json::Value& value = member.value();
            std::optional<Slot> slot;
            if (kind == "int") {
                if (!value.is_number_integer()) {
                    throw engine::Error(place() + "int: expected a 32-bit integer, found " +
                                        json::excerpt(value));
                }
                int32_t i = 0;
                if (json::toNumber(value, i)) slot = i;
            } else if (kind == "float") {
                if (!value.is_number()) {
                    throw engine::Error(place() + "float: expected a number, found " +
                                        json::typeName(value));
                }
                float f = 0;
                if (json::toNumber(value, f)) slot = f;
            } else if (kind == "string") {
                if (!value.is_string()) {
                    throw engine::Error(place() + "string: expected a string, found " +
                                        json::typeName(value));
                }
                slot = value.get<std::string>();
            } else {
                throw engine::Error(place() +
                                    "expected a slot kind int, float or string, found \"" +
                                    cut(kind) + "\"");
            }
            if (!slot) {
                // A number of the right kind that the slot cannot hold: that slot alone reads as
                // its default, the rest of the progress stays.
                if (refused.size() < kNamedRefusals)
                    refused.push_back(place() + kind + ": " + json::excerpt(value) +
                                      " is out of range");
                ++refusedCount;
                continue;
            }
            // Saved files list the keys in order, so the hint makes each insertion constant.
            loaded.insert_or_assign(loaded.end(), key, std::move(*slot));
        }
    } catch (const std::exception& e) {
        if (lock_->takenByAnother()) {
            engine::LogWarning("settings store: " + std::string(e.what()) +
                               "; left to the game that has the profile");
            return;
        }
        moveAside(e.what());
        checkFolder();
        return;
    }
    for (const std::string& why : refused)
        engine::LogWarning("settings store: " + why + "; the slot is left out");
    if (refusedCount > refused.size()) {
        engine::LogWarning("settings store: " + filePath_ + ": " +
                           std::to_string(refusedCount - refused.size()) +
                           " more slots out of range are left out");
    }
    slots_ = std::move(loaded);
    checkFolder();
}

void SettingsStore::holdBackSaving(const std::string& reason) {
    if (!notSavingReason_.empty()) {
        engine::LogWarning("settings store: " + reason);  // held back already
        return;
    }
    notSavingReason_ = reason;
    engine::LogWarning("settings store: " + reason + "; the game goes on without saving");
}

void SettingsStore::checkFolder() const {
    if (!notSavingReason_.empty()) return;
    // The nearest folder that exists is where the first save creates the rest.
    fs::path folder = fs::path(filePath_).parent_path();
    std::error_code ec;
    while (!folder.empty() && !fs::exists(folder, ec) && folder.parent_path() != folder)
        folder = folder.parent_path();
    if (folder.empty()) folder = ".";
    std::string problem;
    if (!fs::is_directory(folder, ec))
        problem = "not a folder";
    else if (::access(folder.c_str(), W_OK | X_OK) != 0)
        problem = std::strerror(errno);
    if (problem.empty()) return;
    // Saves are still tried (the folder may become writable), but the player hears of it now.
    engine::LogWarning("settings store: cannot save in " + folder.string() + ": " + problem +
                       "; progress will not be kept");
}

void SettingsStore::moveAside(const std::string& reason) {
    const std::string base = filePath_ + ".corrupt-" + timestamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    if (::rename(filePath_.c_str(), target.c_str()) != 0) {
        // Without the move a save would overwrite the only copy.
        holdBackSaving(reason + "; " + errnoText("cannot move it aside to", target));
        return;
    }
    engine::LogWarning("settings store: " + reason + "; moved " + filePath_ + " aside to " +
                       target + "; starting empty");
    target::savesChanged();
}

std::string defaultSaveFolder() {
    char* path = SDL_GetPrefPath("survivor-studio", "survivor");
    if (!path) return "";
    std::string folder(path);
    SDL_free(path);
    return folder;
}

}  // namespace store
