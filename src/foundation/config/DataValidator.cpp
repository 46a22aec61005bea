/*
 * Checks a folder of data tables and collects the problems it finds instead of stopping at the
 * first. validateDataFolder fills in the lookups the caller left out and runs one FolderCheck,
 * which reads the files into tables, compares the tables with each other and sorts the result.
 * Reading visits a record's members twice, first for types and then for limits. The first visit
 * notes which members were given and which had a wrong type, so that later checks can pass over
 * values already reported. A table without a value belongs to a file that could not be used, and
 * checks that need it are skipped.
 */
#include "foundation/config/DataValidator.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/config/Chapter.h"
#include "foundation/config/DataBounds.h"
#include "foundation/config/EnemyData.h"
#include "foundation/config/Item2.h"
#include "foundation/config/Level.h"
#include "foundation/config/LevelUp.h"
#include "foundation/config/PartData.h"
#include "foundation/config/PeijianData.h"
#include "foundation/config/RepeatedMember.h"
#include "foundation/config/Role.h"
#include "foundation/config/WeaponData.h"
#include "foundation/config/WeaponTraits.h"
#include "platform/base/AssetName.h"
#include "platform/base/Error.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"
#include "platform/ui/UIPackage.h"

std::string parseFaultText(const std::string& file, const std::string& what) {
    std::string rest = what.rfind(file + ":", 0) == 0 ? what.substr(file.size() + 1) : what;
    int line = 0, column = 0, used = 0;
    // %n does not count towards sscanf's result, and it is reached only when the colon after the
    // column matched; used > 0 tests for that. It then holds the length of the position, 6 for
    // "3:14: ".
    if (std::sscanf(rest.c_str(), "%d:%d: %n", &line, &column, &used) == 2 && used > 0)
        rest = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " +
               rest.substr(static_cast<std::size_t>(used));
    return rest;
}

std::string DataProblem::text() const {
    return file + ": " + key + ": " + field + ": " + message;
}

namespace {

// Stands in for the key or field when a problem belongs to no single record or member.
const char* const kNone = "-";
// Records are ranked by position from 0, so -1 and INT_MAX fall outside them on either side.
constexpr int kFileRank = -1;          // problems of the whole file come first
constexpr int kMissingRank = INT_MAX;  // missing records come last

// The level that checkWaves requires at least one wave for.
constexpr int kBattleLevel = 101;
// Fifteen part ids make three groups of five: indexes 0 to 4, 5 to 9 and 10 to 14.
constexpr int kPositionCount = 15;
constexpr int kPositionGroup = 5;
constexpr int kUpgradeCount = 4;
const char* const kChapterPackage = "XZJM";  // the chapter screens' package holds the icons
constexpr float kBeyondInt = 2147483648.0f;  // 2^31: the least float an int32 cannot hold

// Six significant digits hide float noise, so 0.1f prints as 0.1; the price is that 1234567 prints
// as 1.23457e+06.
std::string number(double value) {
    std::ostringstream out;
    out << std::setprecision(6) << value;
    return out.str();
}

// A sign, a space or an empty key fails. Leading zeros pass here, but checkIdIsKey then finds that
// "007" is not the text of id 7.
bool isDecimal(const std::string& key) {
    return !key.empty() &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Also bounded: the id is converted to an integer to form its key.
bool isWholeId(float value) {
    // As a float, INT32_MAX rounds up to 2^31, so that one value passes too; idText converts
    // through long long, which holds it.
    return value >= 0 && value <= static_cast<float>(INT32_MAX) && std::floor(value) == value;
}

// An id of a Monster/BigMonster pair as the spawner writes it: a whole number, no decimal point.
std::string idText(float value) {
    return std::to_string(static_cast<long long>(value));
}

// The smallest value a number member may take (strict: the value must be greater than min),
// and the largest. Members without a limit take any value of their type.
struct Limit {
    // Must be spelled as visitFields names the member, because LimitCheck matches by text and a
    // name that matches nothing has no effect.
    const char* member;
    // Bounds are doubles so that int32_t and float values both compare without rounding.
    double min;
    bool strict = false;
    double max = HUGE_VAL;
};

// Damage, counts, speeds, prices and ids below zero mean nothing to any rule of the game; a 0
// is kept where it can mean "none" (a harmless enemy, a free role, a weapon that only slows).
// The largest values are those the game's work follows (DataBounds.h).
const Limit kWeaponLimits[] = {
    {"Hurt", 0},   {"Attack", 0},    {"Range", 0}, {"Num", 1, false, DataBounds::kMaxShots},
    {"Strike", 0}, {"Coo", 0, true}, {"Time", 0}};
// The upper bound depends on StrengthenType, which this table cannot express; checkParts tests it.
const Limit kPartLimits[] = {{"StrengthenValue", 0}};
const Limit kPeijianLimits[] = {{"dps_1", 0},
                                {"Range", 0, false, DataBounds::kMaxFactorStep},
                                {"size", 0, false, DataBounds::kMaxFactorStep},
                                {"time", 0},
                                {"Cost", 0}};
const Limit kEnemyLimits[] = {{"Num", 0}, {"atk", 0}, {"Hp", 1}, {"speed", 0}};
// numMax has no lower limit of its own, because checkWaves compares it with numMin. MonsterAdd
// multiplies health and attack, so 0 is refused along with negative factors.
const Limit kWaveLimits[] = {{"LevelID", 0},
                             {"ChapterID", 0},
                             {"Time", 0},
                             {"numMin", 0, false, DataBounds::kMaxBand},
                             {"numMax", -HUGE_VAL, false, DataBounds::kMaxBand},
                             {"MonsterAdd", 0, true}};
const Limit kChapterLimits[] = {{"Id", 0}};
const Limit kLevelUpLimits[] = {{"fitexp", 1}};
const Limit kRoleLimits[] = {{"Id", 0},       {"Hp", 1},     {"ATK", 0},     {"DEF", 0}, {"CD", 0},
                             {"Recovery", 0}, {"MSpeed", 0}, {"ShotNum", 0}, {"Cost", 0}};

std::string valueText(int32_t value) {
    // Prints the int in full, where number() would shorten a large one to six digits.
    return std::to_string(value);
}
std::string valueText(float value) {
    return number(value);
}

// What is wrong with a member's value under its limit, or "" when nothing is.
template <class T>
std::string limitFault(const Limit& limit, T value, bool present) {
    if (value > limit.max)
        return "must be at most " + number(limit.max) + ", is " + valueText(value);
    // A strict limit of 0 refuses 0 itself, as for Coo; a plain one accepts it, as for Hurt.
    if (limit.strict ? value > limit.min : value >= limit.min) return "";
    std::string rule = limit.strict     ? "must be greater than " + number(limit.min)
                       : limit.min == 0 ? std::string("must not be negative")
                                        : "must be at least " + number(limit.min);
    // An absent member is tested with its default value. It is reported as missing only when that
    // default breaks the limit, so members with an acceptable default are optional.
    return present ? rule + ", is " + valueText(value) : "missing, " + rule;
}

// The names of a record's members in the order the record lists them.
struct MemberNames {
    std::vector<std::string> names;
    template <class Field>
    void operator()(const char* name, Field&) {
        // Only the name matters; noteMemberOrder runs this over a blank record.
        names.push_back(name);
    }
};

// A number a float field cannot hold (it would be read as infinity), looked for in value and
// in arrays down to the given number of levels.
const json::Value* beyondFloat(const json::Value& value, int levels) {
    // JSON integers need no test, since 64 bits stay far below FLT_MAX, about 3.4e38. For [[5,
    // 1e39]] with levels 2, the search goes through both arrays and returns the 1e39 element.
    if (value.is_number_float() && std::fabs(value.get<double>()) > FLT_MAX) return &value;
    if (value.is_array() && levels > 0) {
        for (const json::Value& element : value)
            if (const json::Value* found = beyondFloat(element, levels - 1)) return found;
    }
    return nullptr;
}
// How many array levels a field's floats lie below its member, or -1 for a field without floats.
template <class Field>
constexpr int kFloatLevels = std::is_same_v<Field, float>                             ? 0
                             : std::is_same_v<Field, std::vector<float>>              ? 1
                             : std::is_same_v<Field, std::vector<std::vector<float>>> ? 2
                                                                                      : -1;

// One record with what the type check found.
template <class Record>
struct Entry {
    // The member name in an object-shaped file, "#N" counted from 1 in an array-shaped one.
    std::string key;
    // Position in the file from 0; problems are sorted by it.
    int rank = 0;
    Record record{};
    std::set<std::string> present;  // members given
    // Members whose type was already reported. Their fields hold no value from the file, so later
    // checks skip them.
    std::set<std::string> badTypes;

    // Stricter than a badTypes test alone: a member that was left out is not usable either.
    bool usable(const char* member) const {
        return present.count(member) && !badTypes.count(member);
    }
};

// Reads every member of one record, going on after a member of the wrong type.
template <class Record>
class CheckingReader {
public:
    // Keeps references to the JSON object and the entry, so both must outlive the reader.
    CheckingReader(const json::Value& object, const std::string& context, Entry<Record>& entry)
        : reader_(object, context), object_(object), entry_(entry) {}

    template <class Field>
    void operator()(const char* name, Field& field) {
        auto it = object_.find(name);
        // Noted before the read, so a member of the wrong type still counts as given and is not
        // called missing as well.
        if (it != object_.end()) entry_.present.insert(name);
        // Runs before the ordinary read, which would turn the number into infinity without an
        // error. Fields without floats skip this block at compile time.
        if constexpr (kFloatLevels<Field> >= 0) {
            if (it != object_.end()) {
                if (const json::Value* big = beyondFloat(*it, kFloatLevels<Field>)) {
                    errors.push_back(
                        {name, number(big->get<double>()) + " is out of range for a float"});
                    entry_.badTypes.insert(name);
                    return;
                }
            }
        }
        try {
            // Each member has its own try, so one wrong type does not hide problems in the members
            // after it.
            reader_(name, field);
        } catch (const engine::Error& e) {
            std::string text = e.what();
            // The problem already names file, record and field, so this prefix would repeat them:
            // "Enemy.json: 12: Hp: " is cut and only the reason stays.
            std::string prefix = reader_.context() + ": " + name + ": ";
            if (text.rfind(prefix, 0) == 0) text.erase(0, prefix.size());
            errors.push_back({name, text});
            entry_.badTypes.insert(name);
        }
    }

    std::vector<std::pair<std::string, std::string>> errors;

private:
    json::RecordReader reader_;
    const json::Value& object_;
    Entry<Record>& entry_;
};

// Holds every number member of a record that has a limit to it; members of the wrong type
// are left to the type check.
template <class Record>
class LimitCheck {
public:
    LimitCheck(const Entry<Record>& entry, std::span<const Limit> limits)
        : entry_(entry), limits_(limits) {}

    // These two overloads win for int32_t and float. Strings, bools and arrays go to the empty
    // template, so a bool is not converted and tested as a number.
    void operator()(const char* name, const int32_t& value) { check(name, value); }
    void operator()(const char* name, const float& value) { check(name, value); }
    template <class Field>
    void operator()(const char*, const Field&) {}

    std::vector<std::pair<std::string, std::string>> errors;

private:
    template <class T>
    void check(const char* name, T value) {
        if (entry_.badTypes.count(name)) return;
        for (const Limit& limit : limits_) {
            // string_view compares the characters; two plain char pointers would compare
            // addresses.
            if (std::string_view(limit.member) != name) continue;
            std::string fault = limitFault(limit, value, entry_.present.count(name) > 0);
            if (!fault.empty()) errors.push_back({name, fault});
        }
    }

    const Entry<Record>& entry_;
    std::span<const Limit> limits_;
};

// Holds the state of one check and is meant for a single run(), which moves the collected problems
// out.
class FolderCheck {
public:
    FolderCheck(std::string dir, DataReferences references)
        : dir_(std::move(dir)), references_(std::move(references)) {}

    std::vector<DataProblem> run() {
        // The tables are read before the checks start, because checks look into each other's
        // tables: weapons into parts, waves into enemies, roles into weapons.
        weapons_ = readObject<WeaponData>("Weapon.json", true, kWeaponLimits);
        parts_ = readObject<PartData>("WeaponPart.json", true, kPartLimits);
        peijians_ = readObject<PeijianData>("WeaponPeijian.json", true, kPeijianLimits);
        enemies_ = readObject<EnemyData>("Enemy.json", true, kEnemyLimits);
        waves_ = readArray<Level>("Level.json", kWaveLimits);
        chapters_ = readArray<Chapter>("Chapter.json", kChapterLimits);
        levelUps_ = readObject<LevelUp>("LevelUp.json", true, kLevelUpLimits);
        roles_ = readArray<Role>("Role.json", kRoleLimits);
        // The one file that may be absent; it has no limits either.
        tests_ = readObject<Item2>("test.json", false, {});

        checkWeapons();
        checkParts();
        checkPeijians();
        checkEnemies();
        checkWaves();
        checkChapters();
        checkLevelUps();
        checkRoles();
        checkTests();

        std::vector<DataProblem> result;
        // Within a record, problems follow the order of its members; "-" comes first.
        for (auto& [file, list] : buckets_) {
            const std::vector<std::string>& order = memberOrder_[file];
            auto position = [&](const std::string& field) {
                // A field the record does not list gets the position after the last member.
                auto it = std::find(order.begin(), order.end(), field);
                return field == kNone ? -1 : static_cast<int>(it - order.begin());
            };
            // Rank decides first, then the member. The sort is stable, so several problems of one
            // member stay in the order they were found, and missing records stay in the order they
            // were asked for.
            std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
                if (a.first != b.first) return a.first < b.first;
                return position(a.second.field) < position(b.second.field);
            });
        }
        // The map would list files alphabetically, with Chapter.json first; this list fixes the
        // report's order. A file without problems just adds nothing.
        for (const char* file :
             {"Weapon.json", "WeaponPart.json", "WeaponPeijian.json", "Enemy.json", "Level.json",
              "Chapter.json", "LevelUp.json", "Role.json", "test.json"}) {
            for (auto& ranked : buckets_[file]) result.push_back(std::move(ranked.second));
        }
        return result;
    }

private:
    template <class Record>
    using Table = std::optional<std::vector<Entry<Record>>>;

    void add(const std::string& file, int rank, const std::string& key, const std::string& field,
             const std::string& message) {
        buckets_[file].push_back({rank, DataProblem{file, key, field, message}});
    }
    template <class Record>
    void add(const std::string& file, const Entry<Record>& entry, const std::string& field,
             const std::string& message) {
        add(file, entry.rank, entry.key, field, message);
    }

    // Paths are given without folder prefix or extension, such as "Prefab/Enemy/5"; the lookup
    // adds what it needs.
    bool hasTemplate(const std::string& path) const { return references_.templateExists(path); }

    // The parsed file, or none after reporting why it cannot be used.
    std::optional<json::Value> load(const std::string& file, bool wantObject, bool required) {
        auto text = engine::Resources::readFile(dir_ + "/" + file);
        if (!text) {
            // An optional file that cannot be read gives no table and no problem.
            if (required) add(file, kFileRank, kNone, kNone, "cannot read file");
            return std::nullopt;
        }
        json::Value root;
        try {
            root = json::parse(*text, file);
        } catch (const engine::Error& e) {
            add(file, kFileRank, kNone, kNone, parseFaultText(file, e.what()));
            return std::nullopt;
        }
        // The readers iterate by key or by index, so a file of the other shape is refused as a
        // whole.
        if (wantObject ? !root.is_object() : !root.is_array()) {
            add(file, kFileRank, kNone, kNone,
                std::string("expected ") + (wantObject ? "an object" : "an array") +
                    " at the top, found " + json::typeName(root));
            return std::nullopt;
        }
        // The parsed value holds a name once per object, so repeats have to be looked for in the
        // text. They are reported, but the file is still used.
        for (const RepeatedMember& repeated : findRepeatedMembers(*text)) {
            int rank = 0;
            if (wantObject) {
                // Counts in the same order as readObject, so that a repeat sorts with the record's
                // other problems.
                for (auto it = root.begin(); it != root.end() && it.key() != repeated.record; ++it)
                    ++rank;
            } else {
                // "#3" gives 3 - 1 = 2, the rank readArray gives that record.
                rank = std::stoi(repeated.record.substr(1)) - 1;
            }
            // Without a member name, it is the record's own key that repeats.
            if (repeated.member.empty())
                add(file, rank, repeated.record, kNone, "key occurs more than once");
            else
                add(file, rank, repeated.record, repeated.member, "member occurs more than once");
        }
        return root;
    }

    template <class Record>
    bool readEntry(const std::string& file, const json::Value& value, Entry<Record>& entry,
                   std::span<const Limit> limits) {
        if (!value.is_object()) {
            add(file, entry, kNone,
                std::string("expected an object, found ") + json::typeName(value));
            // The record is left out of its table, and later lookups treat it as having no record.
            // Wrong types or values inside a proper object do not lead here; such a record is
            // kept.
            return false;
        }
        // This context must have the form the reader strips from messages, file and key joined by
        // a colon.
        CheckingReader<Record> reader(value, file + ": " + entry.key, entry);
        entry.record.visitFields(reader);
        for (auto& [field, message] : reader.errors) add(file, entry, field, message);
        // Has to follow the first visit, since it reads the present and badTypes sets that visit
        // fills.
        LimitCheck<Record> check(entry, limits);
        entry.record.visitFields(check);
        for (auto& [field, message] : check.errors) add(file, entry, field, message);
        return true;
    }

    template <class Record>
    void noteMemberOrder(const std::string& file) {
        MemberNames names;
        Record{}.visitFields(names);
        memberOrder_[file] = std::move(names.names);
    }

    template <class Record>
    Table<Record> readObject(const std::string& file, bool required,
                             std::span<const Limit> limits) {
        // Noted before loading, so the sort has an order even when the file turns out to be
        // unusable.
        noteMemberOrder<Record>(file);
        auto root = load(file, true, required);
        if (!root) return std::nullopt;
        std::vector<Entry<Record>> entries;
        int rank = 0;
        for (auto it = root->begin(); it != root->end(); ++it) {
            Entry<Record> entry;
            entry.key = it.key();
            // Counts records that are dropped below as well, which keeps ranks equal to the
            // positions load() works out.
            entry.rank = rank++;
            // The record is still read after this, so its members are checked; checkIdIsKey passes
            // over such a key.
            if (!isDecimal(entry.key)) add(file, entry, kNone, "key is not a decimal number");
            if (readEntry(file, it.value(), entry, limits)) entries.push_back(std::move(entry));
        }
        return entries;
    }

    template <class Record>
    Table<Record> readArray(const std::string& file, std::span<const Limit> limits) {
        noteMemberOrder<Record>(file);
        auto root = load(file, false, true);
        if (!root) return std::nullopt;
        std::vector<Entry<Record>> entries;
        for (std::size_t i = 0; i < root->size(); ++i) {
            Entry<Record> entry;
            // Counted from 1, as ArrayTable names records in its own errors.
            entry.key = "#" + std::to_string(i + 1);
            entry.rank = static_cast<int>(i);
            if (readEntry(file, (*root)[i], entry, limits)) entries.push_back(std::move(entry));
        }
        return entries;
    }

    template <class Record>
    static const Entry<Record>* find(const Table<Record>& table, const std::string& key) {
        // A table that could not be read also gives null. Callers that would report a missing
        // record test the table first, or one unreadable file would produce a problem for each
        // reference into it. The returned pointer stays valid because tables do not change after
        // reading.
        if (!table) return nullptr;
        for (const auto& entry : *table)
            if (entry.key == key) return &entry;
        return nullptr;
    }

    // The id member of an object-shaped file names its key, because callers look a record up
    // again by the id they read from it.
    template <class Record>
    void checkIdIsKey(const std::string& file, const Entry<Record>& entry, const char* member,
                      int32_t value, bool required) {
        // A key that is not decimal was reported by readObject, so it is not reported again
        // through the id.
        if (entry.badTypes.count(member) || !isDecimal(entry.key)) return;
        if (!entry.present.count(member)) {
            // Where required is false, the id may be left out, but an id that is given must still
            // match.
            if (required) add(file, entry, member, "missing, must equal the key");
            return;
        }
        // Compared as text: key "12" needs Id 12, and the key "012" does not match it.
        if (std::to_string(value) != entry.key) {
            add(file, entry, member, "is " + std::to_string(value) + ", must equal the key");
        }
    }

    template <class Record>
    void requireKeys(const std::string& file, const Table<Record>& table,
                     const std::vector<std::string>& keys) {
        if (!table) return;
        for (const std::string& key : keys) {
            // The missing key is put in the key column although no such record exists.
            if (!find(table, key)) add(file, kMissingRank, key, kNone, "missing record");
        }
    }

    void checkWeapons() {
        const std::string file = "Weapon.json";
        if (!weapons_) return;
        std::map<int32_t, std::string> superOwner;  // super weapon id -> base weapon key
        for (const auto& e : *weapons_) {
            const WeaponData& w = e.record;
            checkIdIsKey(file, e, "Id", w.Id, true);
            // These are the eight kinds whose records checkPeijians requires.
            for (int32_t kind : w.Parts) {
                if (kind < 1000 || kind > 1007)
                    add(file, e, "Parts", std::to_string(kind) + " is not an accessory kind");
            }
            const bool base = w.Type == 0;
            if (!e.badTypes.count("Upgrade")) {
                // Only base weapons need upgrades. More than four ids are accepted, and the loop
                // below checks each of them whatever the weapon's type.
                if (base && w.Upgrade.size() < kUpgradeCount) {
                    add(file, e, "Upgrade",
                        "needs " + std::to_string(kUpgradeCount) + " super weapon ids, has " +
                            std::to_string(w.Upgrade.size()));
                }
                for (int32_t id : w.Upgrade) {
                    std::string idKey = std::to_string(id);
                    const auto* target = find(weapons_, idKey);
                    if (!target) {
                        add(file, e, "Upgrade", "weapon " + idKey + " has no record");
                        continue;
                    }
                    if (target->record.Type == 0) {
                        add(file, e, "Upgrade", "weapon " + idKey + " is a base weapon (Type 0)");
                        continue;
                    }
                    // emplace leaves an existing owner in place and returns it. If two weapons
                    // list the same super weapon, the later one is reported with the first one's
                    // key; an id repeated within one list is reported too, with the weapon itself
                    // as owner.
                    auto [it, fresh] = superOwner.emplace(id, e.key);
                    if (!fresh) {
                        add(file, e, "Upgrade",
                            "weapon " + idKey + " is already a super weapon of " + it->second);
                    }
                }
            }
            if (!e.badTypes.count("Position")) checkPosition(file, e, base);
            // Named after the record's key, not its Id, so it is checked even when the Id is
            // wrong.
            std::string prefab = "Prefab/ZiDan/" + e.key;
            if (!hasTemplate(prefab)) add(file, e, kNone, "no template " + prefab);
            checkWeaponPools(file, e);
        }
        requireKeys(file, weapons_, WeaponTraits::baseWeapons());
        // The records' existence was checked just above, so a null here is passed over; this loop
        // only adds the demand that the type be 0.
        for (const std::string& key : WeaponTraits::baseWeapons()) {
            const auto* e = find(weapons_, key);
            if (e && !e->badTypes.count("Type") && e->record.Type != 0)
                add(file, *e, "Type",
                    "must be 0 (a base weapon), is " + std::to_string(e->record.Type));
        }
    }

    // The pools the weapon table gives the weapon besides its own: they are taken in battle,
    // so their templates must be there as the weapon's own is.
    void checkWeaponPools(const std::string& file, const Entry<WeaponData>& e) {
        const WeaponTraits* traits = WeaponTraits::find(e.key);
        // A weapon without traits takes no further pools.
        if (!traits) return;
        const std::pair<std::string_view, const char*> pools[] = {
            {traits->standingEffect, "its standing effect"}, {traits->subObject, "its sub-object"}};
        for (const auto& [pool, what] : pools) {
            std::string prefab = "Prefab/ZiDan/" + std::string(pool);
            // An empty pool name means the weapon has no such object.
            if (!pool.empty() && !hasTemplate(prefab))
                add(file, e, kNone, "no template " + prefab + " (" + what + ")");
        }
    }

    void checkPosition(const std::string& file, const Entry<WeaponData>& e, bool base) {
        const auto& ids = e.record.Position;
        // Only a base weapon must have the full count; the ids of other weapons are still looked
        // up.
        if (base && ids.size() != kPositionCount) {
            add(file, e, "Position",
                "needs " + std::to_string(kPositionCount) + " part ids, has " +
                    std::to_string(ids.size()));
        }
        if (!parts_) return;
        // Lists a missing part once per weapon even if several positions name it.
        std::set<int32_t> reported;
        for (int32_t id : ids) {
            if (!find(parts_, std::to_string(id)) && reported.insert(id).second)
                add(file, e, "Position",
                    "part " + std::to_string(id) + " has no record in WeaponPart.json");
        }
        // The group check below indexes fifteen ids and dereferences each find() without a test.
        // This return guarantees both: the count is exact and each part has a record.
        if (!reported.empty() || ids.size() != kPositionCount) return;
        // The level-up offer looks for a part of the first part's attribute in the next group.
        for (int group = 0; group < kPositionCount / kPositionGroup; ++group) {
            std::set<int32_t> attributes;
            for (int i = 0; i < kPositionGroup; ++i)
                attributes.insert(find(parts_, std::to_string(ids[group * kPositionGroup + i]))
                                      ->record.Attribute);
            // Five places and five attributes mean each attribute must occur exactly once in a
            // group. Attributes 0, 1, 2, 2, 4 in the first group are reported as "group 1 has no
            // part of attribute 3".
            for (int32_t a = 0; a <= 4; ++a) {
                if (!attributes.count(a)) {
                    add(file, e, "Position",
                        "group " + std::to_string(group + 1) + " has no part of attribute " +
                            std::to_string(a));
                }
            }
        }
    }

    void checkParts() {
        const std::string file = "WeaponPart.json";
        if (!parts_) return;
        for (const auto& e : *parts_) {
            const PartData& p = e.record;
            checkIdIsKey(file, e, "Id", p.Id, true);
            if (!e.badTypes.count("Attribute") && (p.Attribute < 0 || p.Attribute > 4))
                add(file, e, "Attribute", std::to_string(p.Attribute) + " is not 0 to 4");
            if (!e.badTypes.count("StrengthenType") &&
                (p.StrengthenType < 0 || p.StrengthenType > 4))
                add(file, e, "StrengthenType", std::to_string(p.StrengthenType) + " is not 0 to 4");
            // Defence and regeneration take whole points; a fraction below 1 adds nothing.
            bool wholePoints = p.StrengthenType == 2 || p.StrengthenType == 4;
            // A value of 1.5 passes, 0.5 is reported. The general limit only refuses negative
            // values, so this stricter rule is applied by type.
            if (wholePoints && !e.badTypes.count("StrengthenValue") && p.StrengthenValue < 1)
                add(file, e, "StrengthenValue", number(p.StrengthenValue) + " adds no whole point");
            // Other strengthening types have no upper bound here.
            if (p.StrengthenType == 3 && !e.badTypes.count("StrengthenValue") &&
                p.StrengthenValue > DataBounds::kMaxSpeedBonus)
                add(file, e, "StrengthenValue",
                    "must be at most " + number(DataBounds::kMaxSpeedBonus) +
                        " for a speed part, is " + number(p.StrengthenValue));
        }
    }

    void checkPeijians() {
        const std::string file = "WeaponPeijian.json";
        if (!peijians_) return;
        for (const auto& e : *peijians_) checkIdIsKey(file, e, "ID", e.record.ID, true);
        // A launch looks up accessory factors by kind even when the player has fitted none, so a
        // missing record matters to unequipped weapons too.
        requireKeys(file, peijians_,
                    {"1000", "1001", "1002", "1003", "1004", "1005", "1006", "1007"});
    }

    void checkEnemies() {
        const std::string file = "Enemy.json";
        if (!enemies_) return;
        // The id may be omitted here, since enemies are found by key.
        for (const auto& e : *enemies_) checkIdIsKey(file, e, "Id", e.record.Id, false);
    }

    // Ids of one Monster or BigMonster list: pairs of at least two numbers, enemies that exist.
    void checkPairs(const std::string& file, const Entry<Level>& e, const char* field,
                    const std::vector<std::vector<float>>& pairs, bool probabilities) {
        std::set<float> seen;
        double total = 0;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const auto& pair = pairs[i];
            // Leaving early keeps the pair[1] reads below within bounds. Numbers after the second
            // are ignored.
            if (pair.size() < 2) {
                add(file, e, field,
                    "pair " + std::to_string(i + 1) + " has fewer than two numbers");
                continue;
            }
            // An id that fails here has no meaningful text form, so the lookup, and for a spawn
            // mix the sum, leave this pair out.
            if (!isWholeId(pair[0])) {
                // Tells the two causes apart: 2.5 is not a whole number, while -3 is whole but out
                // of range.
                bool whole = std::floor(pair[0]) == pair[0];
                add(file, e, field,
                    "enemy id " + number(pair[0]) +
                        (whole ? " is out of range" : " is not a whole number"));
                continue;
            }
            std::string id = idText(pair[0]);
            // Monster lists are probabilities, where an enemy may appear once; BigMonster lists
            // are counts, where repeats are allowed and the count must be whole.
            if (probabilities) {
                if (!seen.insert(pair[0]).second)
                    add(file, e, field, "enemy " + id + " is listed twice");
                if (pair[1] < 0) add(file, e, field, "enemy " + id + " has a negative probability");
                total += pair[1];
            } else if (pair[1] < 0) {
                add(file, e, field, "enemy " + id + " has a negative count");
            } else if (std::floor(pair[1]) != pair[1]) {
                add(file, e, field,
                    "enemy " + id + " has a count of " + number(pair[1]) + ", not a whole number");
            }
            checkEnemyRef(file, e, field, id);
        }
        // The tolerance absorbs float rounding, since values like 0.1 are not exact: a sum of
        // 1.00005 passes and 1.001 is reported. A sum below 1 is accepted.
        if (probabilities && total > 1 + 1e-4)
            add(file, e, field, "probabilities add up to " + number(total) + ", more than 1");
    }

    void checkEnemyRef(const std::string& file, const Entry<Level>& e, const char* field,
                       const std::string& id) {
        // Remembers record, field and id together, so an enemy repeated within one list is looked
        // up once, while the same enemy in another wave is reported there again.
        if (!checkedEnemyIds_.insert({e.key + field, id}).second) return;
        // With Enemy.json unreadable the record test is dropped, but the template is still
        // checked.
        if (enemies_ && !find(enemies_, id))
            add(file, e, field, "enemy " + id + " has no record in Enemy.json");
        std::string prefab = "Prefab/Enemy/" + id;
        if (!hasTemplate(prefab)) add(file, e, field, "enemy " + id + " has no template " + prefab);
    }

    // A level's special spawns, added up over its waves, reported at the wave that passes the
    // bound (once for the entries, once for the copies).
    void checkSpecialTotals(const std::string& file, const Entry<Level>& e,
                            std::pair<double, double>& total) {
        // These are copies of the totals before this wave; total itself is a reference and grows
        // below. The comparison needs both.
        auto [entries, copies] = total;
        for (const auto& pair : e.record.BigMonster) {
            // Counts an entry even when its pair is malformed; only positive counts add copies.
            total.first += 1;
            if (pair.size() >= 2 && pair[1] > 0) total.second += pair[1];
        }
        const double bound = DataBounds::kMaxSpecialSpawns;
        const std::string level = "level " + std::to_string(e.record.LevelID);
        // True only at the wave that crosses the bound, because totals never shrink. With 900
        // entries before and 150 here, 1050 exceeds 1000 and is reported; the next wave starts
        // above the bound and stays silent.
        if (entries <= bound && total.first > bound)
            add(file, e, "BigMonster",
                level + " has " + number(total.first) + " special spawns here, more than " +
                    number(bound));
        if (copies <= bound && total.second > bound)
            add(file, e, "BigMonster",
                level + "'s special spawns add up to " + number(total.second) +
                    " enemies here, more than " + number(bound));
    }

    // Spawning multiplies an enemy's Hp and atk by the wave's factor and rounds up in floats;
    // the result must still be an int.
    void checkScaling(const std::string& file, const Entry<Level>& e,
                      const std::vector<std::vector<float>>& pairs) {
        std::set<std::string> checked;
        for (const auto& pair : pairs) {
            if (pair.size() < 2 || !isWholeId(pair[0])) continue;
            std::string id = idText(pair[0]);
            const auto* enemy = find(enemies_, id);
            // A missing enemy was reported by checkPairs. The set skips an enemy that is in both
            // the mix and the special spawns.
            if (!enemy || !checked.insert(id).second) continue;
            for (auto [name, value] :
                 {std::pair{"Hp", enemy->record.Hp}, std::pair{"atk", enemy->record.atk}}) {
                // An Hp of 1000000 with a factor of 2000 gives 2e9, which fits; a factor of 3000
                // gives 3e9, which is reported.
                float scaled = std::ceil(static_cast<float>(value) * e.record.MonsterAdd);
                // 2^31 itself no longer fits an int, hence >= and not >.
                if (scaled >= kBeyondInt) {
                    add(file, e, "MonsterAdd",
                        "turns enemy " + id + "'s " + name + " " + std::to_string(value) +
                            " into more than an int holds");
                }
            }
        }
    }

    void checkWaves() {
        const std::string file = "Level.json";
        if (!waves_) return;
        std::map<int32_t, int32_t> lastTime;  // level -> Time of its previous wave
        std::map<int32_t, std::vector<std::vector<float>>> lastMix;  // level -> its spawn mix
        std::map<int32_t, std::pair<double, double>> specials;  // level -> entries, copies so far
        bool battleLevel = false;
        for (const auto& e : *waves_) {
            const Level& w = e.record;
            // Without a readable level the wave belongs to no sequence, and the checks below
            // depend on that.
            if (e.badTypes.count("LevelID")) continue;
            battleLevel = battleLevel || w.LevelID == kBattleLevel;
            // Has to be worked out before lastTime gets this wave's entry.
            bool first = !lastTime.count(w.LevelID);
            if (!e.badTypes.count("Time")) {
                // Times must rise strictly, so two waves of one level at 60 are a problem. Waves
                // of different levels do not affect each other.
                if (!first && w.Time <= lastTime[w.LevelID]) {
                    add(file, e, "Time",
                        std::to_string(w.Time) + " is not after the previous wave's " +
                            std::to_string(lastTime[w.LevelID]));
                }
                // Updated even after a problem, so each wave is compared with its direct
                // predecessor: for 60, 30, 40 only the 30 is reported.
                lastTime[w.LevelID] = w.Time;
            }
            if (!e.badTypes.count("numMin") && !e.badTypes.count("numMax") && w.numMax < w.numMin) {
                add(file, e, "numMax",
                    std::to_string(w.numMax) + " is smaller than numMin " +
                        std::to_string(w.numMin));
            }
            if (!e.badTypes.count("Monster")) {
                // A later wave may leave its mix empty and carry on with the previous one; the
                // first has none to carry on with.
                if (first && w.Monster.empty())
                    add(file, e, "Monster", "the first wave of a level needs a spawn mix");
                checkPairs(file, e, "Monster", w.Monster, true);
            }
            if (!e.badTypes.count("BigMonster")) {
                checkPairs(file, e, "BigMonster", w.BigMonster, false);
                checkSpecialTotals(file, e, specials[w.LevelID]);
            }
            // An empty mix leaves the earlier one in place, and this must happen before the
            // scaling check. If wave 1 lists enemy 5 and wave 2 lists none but has a factor of 4,
            // enemy 5 is tested with 4 as well.
            if (!e.badTypes.count("Monster") && !w.Monster.empty()) lastMix[w.LevelID] = w.Monster;
            if (e.usable("MonsterAdd")) {
                // A copy, so the special spawns appended below do not become part of the mix later
                // waves inherit.
                std::vector<std::vector<float>> spawned = lastMix[w.LevelID];
                if (!e.badTypes.count("BigMonster"))
                    spawned.insert(spawned.end(), w.BigMonster.begin(), w.BigMonster.end());
                checkScaling(file, e, spawned);
            }
        }
        // The problem belongs to no record, so it goes to the end of the file's list under the
        // member LevelID.
        if (!battleLevel)
            add(file, kMissingRank, kNone, "LevelID",
                "no wave of level " + std::to_string(kBattleLevel));
    }

    void checkChapters() {
        const std::string file = "Chapter.json";
        if (!chapters_) return;
        if (chapters_->empty()) add(file, kFileRank, kNone, kNone, "no chapters");
        for (const auto& e : *chapters_) {
            const Chapter& c = e.record;
            // The name serves both the type test and the report, so it must be spelled as in
            // Chapter::visitFields.
            for (auto [name, value] :
                 {std::pair{"TitleIcon", &c.TitleIcon}, std::pair{"OpenIcon", &c.OpenIcon},
                  std::pair{"LockIcon", &c.LockIcon}}) {
                if (e.badTypes.count(name)) continue;
                if (value->empty())
                    add(file, e, name, "missing item name");
                else if (!engine::AssetName::isPlain(*value))
                    add(file, e, name, engine::AssetName::problem(*value));
                else if (!references_.pictureExists(kChapterPackage, *value))
                    add(file, e, name,
                        "'" + *value + "' is no picture of the UI package " + kChapterPackage);
            }
        }
    }

    void checkLevelUps() {
        const std::string file = "LevelUp.json";
        if (!levelUps_) return;
        for (const auto& e : *levelUps_) {
            checkIdIsKey(file, e, "playerlevel", e.record.playerlevel, false);
        }
        // Only level 1 must exist; how many levels follow is left open.
        requireKeys(file, levelUps_, {"1"});
    }

    void checkRoles() {
        const std::string file = "Role.json";
        if (!roles_) return;
        if (roles_->empty()) add(file, kFileRank, kNone, kNone, "no roles");
        std::set<int32_t> ids;
        std::optional<int64_t> firstId;  // the expected ids may lie beyond an int
        int64_t position = 0;
        for (const auto& e : *roles_) {
            const Role& r = e.record;
            if (!e.badTypes.count("Id")) {
                // Screens find a role at list position Id minus the first role's Id.
                if (!firstId) {
                    firstId = r.Id;
                } else if (ids.count(r.Id)) {
                    // Tested before the sequence, so a repeated id is called a repeat and not a
                    // gap.
                    add(file, e, "Id", std::to_string(r.Id) + " occurs twice");
                } else if (r.Id != *firstId + position) {
                    // With ids 1, 2, 4, the third role is at position 2 and 1 + 2 = 3 was
                    // expected.
                    add(file, e, "Id",
                        "is " + std::to_string(r.Id) + ", expected " +
                            std::to_string(*firstId + position) + " (ids are consecutive)");
                }
                ids.insert(r.Id);
            }
            ++position;
            if (!e.badTypes.count("State") && (r.State < 0 || r.State > 2))
                add(file, e, "State", std::to_string(r.State) + " is not 0, 1 or 2");
            // Without a weapon table no weapon could be found, and each role would be reported for
            // a fault in another file.
            if (weapons_ && !e.badTypes.count("Arms")) {
                const auto* weapon = find(weapons_, std::to_string(r.Arms));
                if (!weapon)
                    add(file, e, "Arms",
                        "weapon " + std::to_string(r.Arms) + " has no record in Weapon.json");
                else if (weapon->record.Type != 0)
                    add(file, e, "Arms",
                        "weapon " + std::to_string(r.Arms) + " is not a base weapon");
            }
        }
    }

    void checkTests() {
        // Absence is normal here, because the file is optional.
        if (!tests_) return;
        for (const auto& e : *tests_) checkIdIsKey("test.json", e, "ID", e.record.ID, false);
    }

    std::string dir_;
    DataReferences references_;
    // File name to problems with their ranks; run() sorts each list and joins them.
    std::map<std::string, std::vector<std::pair<int, DataProblem>>> buckets_;
    std::set<std::pair<std::string, std::string>> checkedEnemyIds_;
    std::map<std::string, std::vector<std::string>> memberOrder_;  // file -> record members

    // Each is filled once at the start of run(). No value means the file could not be used, while
    // an empty list means it was read and gave no records.
    Table<WeaponData> weapons_;
    Table<PartData> parts_;
    Table<PeijianData> peijians_;
    Table<EnemyData> enemies_;
    Table<Level> waves_;
    Table<Chapter> chapters_;
    Table<LevelUp> levelUps_;
    Table<Role> roles_;
    Table<Item2> tests_;
};

}  // namespace

std::vector<DataProblem> validateDataFolder(const std::string& dir, DataReferences references) {
    // A lookup the caller supplied is kept; only an empty one is replaced. The path
    // "Prefab/Enemy/5" is then looked for as "Resources/Prefab/Enemy/5.json".
    if (!references.templateExists) {
        references.templateExists = [](const std::string& path) {
            return engine::Resources::exists("Resources/" + path + ".json");
        };
    }
    if (!references.pictureExists) {
        // The cache must outlive this function's local variable, so the lambda holds it by shared
        // pointer, and copies of the lambda share one map.
        auto packages =
            std::make_shared<std::map<std::string, std::shared_ptr<const ui::UIPackage>>>();
        references.pictureExists = [packages](const std::string& package, const std::string& item) {
            // The null entry goes in before reading, so a package that fails to load is remembered
            // as null and not read again for the next icon.
            auto [it, fresh] = packages->emplace(package, nullptr);
            if (fresh) {
                try {
                    it->second = ui::UIPackage::ReadPackage("uipk/" + package);
                } catch (const engine::Error&) {
                    // Left to `survivor --check-ui`, which says what is wrong with the file.
                }
            }
            // With no package to look in, the picture counts as present; otherwise one unreadable
            // package would be reported once for each icon.
            return !it->second || it->second->GetItem(item) != nullptr;
        };
    }
    return FolderCheck(dir, std::move(references)).run();
}
