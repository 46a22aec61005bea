#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace store {

class ProfileLock;

// The persistent key/value store of the player's settings and progress: integer, float and
// string slots under string keys, kept in one JSON file. Changes live in memory until Save().
//
// File format (compact JSON, slots sorted by key):
//   {"version":1,"slots":{"PlayerGold":{"int":250},"SettingVolume":{"string":"[1,1]"}}}
// Each slot is an object with exactly one member naming its kind: "int" (32-bit signed),
// "float" (finite) or "string".
class SettingsStore {
public:
    // A real save is a few kilobytes; this still holds a million small slots.
    static constexpr std::size_t kMaxFileBytes = std::size_t{32} << 20;

    // Loads the file if present. A file that cannot be understood is moved aside to
    // "<file>.corrupt-<timestamp>" (never deleted) and the store starts empty; a slot whose
    // number is out of its kind's range is left out with a warning. A file that cannot be read
    // (permissions, not a regular file, over kMaxFileBytes) is kept, and saving is held back
    // for the whole run (one warning). A folder that cannot be written gets one warning.
    // One game per profile: the store takes the lock of its folder (ProfileLock); when another
    // game has it, the file is read but never written or moved aside (one warning), and the
    // store holds back saving.
    explicit SettingsStore(std::string filePath);
    ~SettingsStore();

    // The store the game uses; setting one is the start-up's job (asserts one is set).
    static SettingsStore& current();
    static SettingsStore* currentOrNull();
    static void setCurrent(SettingsStore* store);  // not owned

    enum class Kind { None, Int, Float, String };
    Kind kindOf(const std::string& key) const;
    bool HasKey(const std::string& key) const;

    // The fallback when the key is absent or holds a slot of another kind.
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;

    // Throw engine::Error for what the file could not hold: a key or string that is not valid
    // UTF-8, a float that is not finite. The store is unchanged then.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes a temporary of its own beside the file, flushes it to the disk, then renames it
    // over the file (engine::OutputFile), so a crash leaves either the old or the new file.
    // Creates the folder if missing. On failure logs an
    // error naming the file and returns false; the memory contents stay as they are.
    // While saving is held back both write nothing and say nothing more; Save returns false.
    bool Save();
    // The same write, throwing engine::Error with the reason instead of logging it, for callers
    // that report failures in their own words.
    void saveOrThrow();

    // Why this run does not save ("" when it does): the file there could not be read, or
    // another game has the profile.
    const std::string& notSavingReason() const { return notSavingReason_; }
    bool inUseByAnotherGame() const;

    std::vector<std::string> keys() const;  // sorted
    const std::string& filePath() const { return filePath_; }

private:
    using Slot = std::variant<int, float, std::string>;

    void load();
    void moveAside(const std::string& reason);
    void holdBackSaving(const std::string& reason);
    void checkFolder() const;
    void writeFile() const;  // throws std::exception on failure
    void removeStaleTemporaries() const;

    std::string filePath_;
    std::unique_ptr<ProfileLock> lock_;
    std::map<std::string, Slot> slots_;
    std::string notSavingReason_;
};

// The per-user folder for the store's file (with a trailing separator), "" if the platform
// has none.
std::string defaultSaveFolder();

}  // namespace store
