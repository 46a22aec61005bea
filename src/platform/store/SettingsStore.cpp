#include "platform/store/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <SDL.h>

#include <cassert>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/json/Json.h"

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

std::string errnoText(const std::string& action, const std::string& path) {
    return action + " " + path + ": " + std::strerror(errno);
}

// Writes all of text to the open descriptor, retrying short writes.
bool writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// So that the rename itself survives a power cut; a failure here is not worth reporting.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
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

SettingsStore::SettingsStore(std::string filePath) : filePath_(std::move(filePath)) {
    load();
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
    try {
        saveOrThrow();
        return true;
    } catch (const engine::Error& e) {
        engine::LogError(e.what());
        return false;
    }
}

void SettingsStore::saveOrThrow() {
    try {
        writeFile();
    } catch (const std::exception& e) {
        throw engine::Error("settings store: cannot save " + filePath_ + ": " + e.what());
    }
}

void SettingsStore::writeFile() const {
    json::Value slots = json::Value::object();
    for (const auto& [key, slot] : slots_) {
        json::Value entry = json::Value::object();
        if (const int* i = std::get_if<int>(&slot)) {
            entry["int"] = *i;
        } else if (const float* f = std::get_if<float>(&slot)) {
            entry["float"] = *f;
        } else {
            entry["string"] = std::get<std::string>(slot);
        }
        slots[key] = std::move(entry);
    }
    json::Value root = json::Value::object();
    root["version"] = kFormatVersion;
    root["slots"] = std::move(slots);
    const std::string text = json::write(root);

    const fs::path file(filePath_);
    const fs::path folder = file.parent_path();
    if (!folder.empty()) fs::create_directories(folder);  // throws naming the folder

    const std::string tmp = filePath_ + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw engine::Error(errnoText("cannot create", tmp));
    if (!writeAll(fd, text) || ::fsync(fd) != 0) {
        std::string why = errnoText("cannot write", tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        throw engine::Error(why);
    }
    if (::close(fd) != 0) {
        std::string why = errnoText("cannot write", tmp);
        ::unlink(tmp.c_str());
        throw engine::Error(why);
    }
    if (::rename(tmp.c_str(), filePath_.c_str()) != 0) {
        std::string why = errnoText("cannot replace " + filePath_ + " with", tmp);
        ::unlink(tmp.c_str());
        throw engine::Error(why);
    }
    syncFolder(folder);
}

void SettingsStore::load() {
    std::error_code ec;
    if (!fs::exists(filePath_, ec)) return;

    std::ifstream in(filePath_, std::ios::binary);
    if (!in) {
        // Not the file's fault: keep it where it is for a later run that can read it.
        engine::LogWarning("settings store: cannot read " + filePath_ + ": " +
                           std::strerror(errno) + "; starting empty");
        return;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();

    std::map<std::string, Slot> loaded;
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
        for (const auto& [key, entry] : slots->items()) {
            const std::string place = filePath_ + ": slots." + key + ": ";
            if (!entry.is_object() || entry.size() != 1) {
                throw engine::Error(place + "expected an object with one of int, float, string");
            }
            auto member = entry.begin();  // kept: the key is read through the iterator
            const std::string kind = member.key();
            const json::Value& value = member.value();
            if (kind == "int") {
                if (!value.is_number_integer() || value < std::numeric_limits<int>::min() ||
                    value > std::numeric_limits<int>::max()) {
                    throw engine::Error(place + "int: expected a 32-bit integer, found " +
                                        json::write(value));
                }
                loaded[key] = value.get<int>();
            } else if (kind == "float") {
                if (!value.is_number()) {
                    throw engine::Error(place + "float: expected a number, found " +
                                        json::typeName(value));
                }
                loaded[key] = value.get<float>();
            } else if (kind == "string") {
                if (!value.is_string()) {
                    throw engine::Error(place + "string: expected a string, found " +
                                        json::typeName(value));
                }
                loaded[key] = value.get<std::string>();
            } else {
                throw engine::Error(place + "expected a slot kind int, float or string, found \"" +
                                    kind + "\"");
            }
        }
    } catch (const std::exception& e) {
        moveAside(e.what());
        return;
    }
    slots_ = std::move(loaded);
}

void SettingsStore::moveAside(const std::string& reason) {
    const std::string base = filePath_ + ".corrupt-" + timestamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    if (::rename(filePath_.c_str(), target.c_str()) != 0) {
        // Without the move the next Save would overwrite the only copy; say so loudly.
        engine::LogError("settings store: " + reason + "; " +
                         errnoText("cannot move it aside to", target) + "; starting empty");
        return;
    }
    engine::LogWarning("settings store: " + reason + "; moved " + filePath_ + " aside to " +
                       target + "; starting empty");
}

std::string defaultSaveFolder() {
    char* path = SDL_GetPrefPath("survivor-studio", "survivor");
    if (!path) return "";
    std::string folder(path);
    SDL_free(path);
    return folder;
}

}  // namespace store
