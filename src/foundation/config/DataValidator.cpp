#include "foundation/config/DataValidator.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "foundation/config/Chapter.h"
#include "foundation/config/EnemyData.h"
#include "foundation/config/Item2.h"
#include "foundation/config/Level.h"
#include "foundation/config/LevelUp.h"
#include "foundation/config/PartData.h"
#include "foundation/config/PeijianData.h"
#include "foundation/config/Role.h"
#include "foundation/config/WeaponData.h"
#include "platform/base/Error.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"

std::string DataProblem::text() const {
    return file + ": " + key + ": " + field + ": " + message;
}

namespace {

using TemplateExists = std::function<bool(const std::string&)>;

const char* const kNone = "-";
constexpr int kFileRank = -1;          // problems of the whole file come first
constexpr int kMissingRank = INT_MAX;  // missing records come last

constexpr int kBattleLevel = 101;
constexpr int kPositionCount = 15;
constexpr int kPositionGroup = 5;
constexpr int kUpgradeCount = 4;
const char* const kBaseWeapons[] = {"300", "305", "310", "315"};

std::string number(double value) {
    std::ostringstream out;
    out << std::setprecision(6) << value;
    return out.str();
}

bool isDecimal(const std::string& key) {
    return !key.empty() &&
           std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Also bounded: the id is converted to an integer to form its key.
bool isWholeId(float value) {
    return value >= 0 && value <= static_cast<float>(INT32_MAX) && std::floor(value) == value;
}

// An id of a Monster/BigMonster pair as the spawner writes it: a whole number, no decimal point.
std::string idText(float value) {
    return std::to_string(static_cast<long long>(value));
}

// The parser keeps one of two equal member names without a word; a SAX pass finds them.
std::vector<std::string> repeatedTopLevelKeys(const std::string& text) {
    struct KeyScan : nlohmann::json_sax<json::Value> {
        int depth = 0;
        std::set<std::string> seen;
        std::vector<std::string> repeated;

        bool null() override { return true; }
        bool boolean(bool) override { return true; }
        bool number_integer(number_integer_t) override { return true; }
        bool number_unsigned(number_unsigned_t) override { return true; }
        bool number_float(number_float_t, const string_t&) override { return true; }
        bool string(string_t&) override { return true; }
        bool binary(binary_t&) override { return true; }
        bool start_object(std::size_t) override { return ++depth, true; }
        bool end_object() override { return --depth, true; }
        bool start_array(std::size_t) override { return ++depth, true; }
        bool end_array() override { return --depth, true; }
        bool key(string_t& name) override {
            if (depth == 1 && !seen.insert(name).second) repeated.push_back(name);
            return true;
        }
        bool parse_error(std::size_t, const std::string&,
                         const nlohmann::detail::exception&) override {
            return false;
        }
    } scan;
    json::Value::sax_parse(text, &scan, nlohmann::detail::input_format_t::json, false);
    return scan.repeated;
}

// One record with what the type check found.
template <class Record>
struct Entry {
    std::string key;
    int rank = 0;
    Record record{};
    std::set<std::string> present;  // members given (not null)
    std::set<std::string> badTypes;

    bool usable(const char* member) const {
        return present.count(member) && !badTypes.count(member);
    }
};

// Reads every member of one record, going on after a member of the wrong type.
template <class Record>
class CheckingReader {
public:
    CheckingReader(const json::Value& object, const std::string& context, Entry<Record>& entry)
        : reader_(object, context), object_(object), entry_(entry) {}

    template <class Field>
    void operator()(const char* name, Field& field) {
        auto it = object_.find(name);
        if (it != object_.end() && !it->is_null()) entry_.present.insert(name);
        try {
            reader_(name, field);
        } catch (const engine::Error& e) {
            std::string text = e.what();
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

class FolderCheck {
public:
    FolderCheck(std::string dir, TemplateExists templateExists)
        : dir_(std::move(dir)), templateExists_(std::move(templateExists)) {}

    std::vector<DataProblem> run() {
        weapons_ = readObject<WeaponData>("Weapon.json", true);
        parts_ = readObject<PartData>("WeaponPart.json", true);
        peijians_ = readObject<PeijianData>("WeaponPeijian.json", true);
        enemies_ = readObject<EnemyData>("Enemy.json", true);
        waves_ = readArray<Level>("Level.json");
        chapters_ = readArray<Chapter>("Chapter.json");
        levelUps_ = readObject<LevelUp>("LevelUp.json", true);
        roles_ = readArray<Role>("Role.json");
        tests_ = readObject<Item2>("test.json", false);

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
        for (auto& [file, list] : buckets_) {
            std::stable_sort(list.begin(), list.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        }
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

    bool hasTemplate(const std::string& path) const { return templateExists_(path); }

    // The parsed file, or none after reporting why it cannot be used.
    std::optional<json::Value> load(const std::string& file, bool wantObject, bool required) {
        auto text = engine::Resources::readFile(dir_ + "/" + file);
        if (!text) {
            if (required) add(file, kFileRank, kNone, kNone, "cannot read file");
            return std::nullopt;
        }
        json::Value root;
        try {
            root = json::parse(*text, file);
        } catch (const engine::Error& e) {
            // "FILE:LINE:COLUMN: reason" becomes "line LINE, column COLUMN: reason".
            std::string what = e.what();
            std::string rest = what.rfind(file + ":", 0) == 0 ? what.substr(file.size() + 1) : what;
            int line = 0, column = 0, used = 0;
            if (std::sscanf(rest.c_str(), "%d:%d: %n", &line, &column, &used) == 2 && used > 0) {
                rest = "line " + std::to_string(line) + ", column " + std::to_string(column) +
                       ": " + rest.substr(static_cast<std::size_t>(used));
            }
            add(file, kFileRank, kNone, kNone, rest);
            return std::nullopt;
        }
        if (wantObject ? !root.is_object() : !root.is_array()) {
            add(file, kFileRank, kNone, kNone,
                std::string("expected ") + (wantObject ? "an object" : "an array") +
                    " at the top, found " + json::typeName(root));
            return std::nullopt;
        }
        if (wantObject) {
            for (const std::string& key : repeatedTopLevelKeys(*text)) {
                int rank = 0;
                for (auto it = root.begin(); it != root.end() && it.key() != key; ++it) ++rank;
                add(file, rank, key, kNone, "key occurs more than once");
            }
        }
        return root;
    }

    template <class Record>
    bool readEntry(const std::string& file, const json::Value& value, Entry<Record>& entry) {
        if (!value.is_object()) {
            add(file, entry, kNone,
                std::string("expected an object, found ") + json::typeName(value));
            return false;
        }
        CheckingReader<Record> reader(value, file + ": " + entry.key, entry);
        entry.record.visitFields(reader);
        for (auto& [field, message] : reader.errors) add(file, entry, field, message);
        return true;
    }

    template <class Record>
    Table<Record> readObject(const std::string& file, bool required) {
        auto root = load(file, true, required);
        if (!root) return std::nullopt;
        std::vector<Entry<Record>> entries;
        int rank = 0;
        for (auto it = root->begin(); it != root->end(); ++it) {
            Entry<Record> entry;
            entry.key = it.key();
            entry.rank = rank++;
            if (!isDecimal(entry.key)) add(file, entry, kNone, "key is not a decimal number");
            if (readEntry(file, it.value(), entry)) entries.push_back(std::move(entry));
        }
        return entries;
    }

    template <class Record>
    Table<Record> readArray(const std::string& file) {
        auto root = load(file, false, true);
        if (!root) return std::nullopt;
        std::vector<Entry<Record>> entries;
        for (std::size_t i = 0; i < root->size(); ++i) {
            Entry<Record> entry;
            entry.key = "#" + std::to_string(i + 1);
            entry.rank = static_cast<int>(i);
            if (readEntry(file, (*root)[i], entry)) entries.push_back(std::move(entry));
        }
        return entries;
    }

    template <class Record>
    static const Entry<Record>* find(const Table<Record>& table, const std::string& key) {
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
        if (entry.badTypes.count(member) || !isDecimal(entry.key)) return;
        if (!entry.present.count(member)) {
            if (required) add(file, entry, member, "missing, must equal the key");
            return;
        }
        if (std::to_string(value) != entry.key) {
            add(file, entry, member, "is " + std::to_string(value) + ", must equal the key");
        }
    }

    template <class Record>
    void requireKeys(const std::string& file, const Table<Record>& table,
                     const std::vector<std::string>& keys) {
        if (!table) return;
        for (const std::string& key : keys) {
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
            if (!e.badTypes.count("Num") && w.Num < 1)
                add(file, e, "Num", "must be at least 1, is " + std::to_string(w.Num));
            if (!e.badTypes.count("Coo") && w.Coo <= 0)
                add(file, e, "Coo", "must be greater than 0, is " + std::to_string(w.Coo));
            for (int32_t kind : w.Parts) {
                if (kind < 1000 || kind > 1007)
                    add(file, e, "Parts", std::to_string(kind) + " is not an accessory kind");
            }
            const bool base = w.Type == 0;
            if (!e.badTypes.count("Upgrade")) {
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
                    auto [it, fresh] = superOwner.emplace(id, e.key);
                    if (!fresh) {
                        add(file, e, "Upgrade",
                            "weapon " + idKey + " is already a super weapon of " + it->second);
                    }
                }
            }
            if (!e.badTypes.count("Position")) checkPosition(file, e, base);
            std::string prefab = "Prefab/ZiDan/" + e.key;
            if (!hasTemplate(prefab)) add(file, e, kNone, "no template " + prefab);
        }
        requireKeys(file, weapons_, {std::begin(kBaseWeapons), std::end(kBaseWeapons)});
        for (const char* key : kBaseWeapons) {
            const auto* e = find(weapons_, key);
            if (e && !e->badTypes.count("Type") && e->record.Type != 0)
                add(file, *e, "Type",
                    "must be 0 (a base weapon), is " + std::to_string(e->record.Type));
        }
    }

    void checkPosition(const std::string& file, const Entry<WeaponData>& e, bool base) {
        const auto& ids = e.record.Position;
        if (base && ids.size() != kPositionCount) {
            add(file, e, "Position",
                "needs " + std::to_string(kPositionCount) + " part ids, has " +
                    std::to_string(ids.size()));
        }
        if (!parts_) return;
        std::set<int32_t> reported;
        for (int32_t id : ids) {
            if (!find(parts_, std::to_string(id)) && reported.insert(id).second)
                add(file, e, "Position",
                    "part " + std::to_string(id) + " has no record in WeaponPart.json");
        }
        if (!reported.empty() || ids.size() != kPositionCount) return;
        // The level-up offer looks for a part of the first part's attribute in the next group.
        for (int group = 0; group < kPositionCount / kPositionGroup; ++group) {
            std::set<int32_t> attributes;
            for (int i = 0; i < kPositionGroup; ++i)
                attributes.insert(find(parts_, std::to_string(ids[group * kPositionGroup + i]))
                                      ->record.Attribute);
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
            if (wholePoints && !e.badTypes.count("StrengthenValue") && p.StrengthenValue < 1)
                add(file, e, "StrengthenValue", number(p.StrengthenValue) + " adds no whole point");
        }
    }

    void checkPeijians() {
        const std::string file = "WeaponPeijian.json";
        if (!peijians_) return;
        for (const auto& e : *peijians_) checkIdIsKey(file, e, "ID", e.record.ID, true);
        requireKeys(file, peijians_,
                    {"1000", "1001", "1002", "1003", "1004", "1005", "1006", "1007"});
    }

    void checkEnemies() {
        const std::string file = "Enemy.json";
        if (!enemies_) return;
        for (const auto& e : *enemies_) checkIdIsKey(file, e, "Id", e.record.Id, false);
    }

    // Ids of one Monster or BigMonster list: pairs of at least two numbers, enemies that exist.
    void checkPairs(const std::string& file, const Entry<Level>& e, const char* field,
                    const std::vector<std::vector<float>>& pairs, bool probabilities) {
        std::set<float> seen;
        double total = 0;
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const auto& pair = pairs[i];
            if (pair.size() < 2) {
                add(file, e, field,
                    "pair " + std::to_string(i + 1) + " has fewer than two numbers");
                continue;
            }
            if (!isWholeId(pair[0])) {
                bool whole = std::floor(pair[0]) == pair[0];
                add(file, e, field,
                    "enemy id " + number(pair[0]) +
                        (whole ? " is out of range" : " is not a whole number"));
                continue;
            }
            std::string id = idText(pair[0]);
            if (probabilities) {
                if (!seen.insert(pair[0]).second)
                    add(file, e, field, "enemy " + id + " is listed twice");
                if (pair[1] < 0) add(file, e, field, "enemy " + id + " has a negative probability");
                total += pair[1];
            }
            checkEnemyRef(file, e, field, id);
        }
        if (probabilities && total > 1 + 1e-4)
            add(file, e, field, "probabilities add up to " + number(total) + ", more than 1");
    }

    void checkEnemyRef(const std::string& file, const Entry<Level>& e, const char* field,
                       const std::string& id) {
        if (!checkedEnemyIds_.insert({e.key + field, id}).second) return;
        if (enemies_ && !find(enemies_, id))
            add(file, e, field, "enemy " + id + " has no record in Enemy.json");
        std::string prefab = "Prefab/Enemy/" + id;
        if (!hasTemplate(prefab)) add(file, e, field, "enemy " + id + " has no template " + prefab);
    }

    void checkWaves() {
        const std::string file = "Level.json";
        if (!waves_) return;
        std::map<int32_t, int32_t> lastTime;  // level -> Time of its previous wave
        bool battleLevel = false;
        for (const auto& e : *waves_) {
            const Level& w = e.record;
            if (e.badTypes.count("LevelID")) continue;
            battleLevel = battleLevel || w.LevelID == kBattleLevel;
            bool first = !lastTime.count(w.LevelID);
            if (!e.badTypes.count("Time")) {
                if (!first && w.Time <= lastTime[w.LevelID]) {
                    add(file, e, "Time",
                        std::to_string(w.Time) + " is not after the previous wave's " +
                            std::to_string(lastTime[w.LevelID]));
                }
                lastTime[w.LevelID] = w.Time;
            }
            if (!e.badTypes.count("numMin") && w.numMin < 0)
                add(file, e, "numMin", "must not be negative, is " + std::to_string(w.numMin));
            if (!e.badTypes.count("numMin") && !e.badTypes.count("numMax") && w.numMax < w.numMin) {
                add(file, e, "numMax",
                    std::to_string(w.numMax) + " is smaller than numMin " +
                        std::to_string(w.numMin));
            }
            if (!e.badTypes.count("MonsterAdd") && !(w.MonsterAdd > 0))
                add(file, e, "MonsterAdd", "must be greater than 0, is " + number(w.MonsterAdd));
            if (!e.badTypes.count("Monster")) {
                if (first && w.Monster.empty())
                    add(file, e, "Monster", "the first wave of a level needs a spawn mix");
                checkPairs(file, e, "Monster", w.Monster, true);
            }
            if (!e.badTypes.count("BigMonster"))
                checkPairs(file, e, "BigMonster", w.BigMonster, false);
        }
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
            for (auto [name, value] :
                 {std::pair{"TitleIcon", &c.TitleIcon}, std::pair{"OpenIcon", &c.OpenIcon},
                  std::pair{"LockIcon", &c.LockIcon}}) {
                if (!e.badTypes.count(name) && value->empty())
                    add(file, e, name, "missing item name");
            }
        }
    }

    void checkLevelUps() {
        const std::string file = "LevelUp.json";
        if (!levelUps_) return;
        for (const auto& e : *levelUps_) {
            checkIdIsKey(file, e, "playerlevel", e.record.playerlevel, false);
            if (!e.badTypes.count("fitexp") && e.record.fitexp < 1)
                add(file, e, "fitexp", "must be at least 1, is " + std::to_string(e.record.fitexp));
        }
        requireKeys(file, levelUps_, {"1"});
    }

    void checkRoles() {
        const std::string file = "Role.json";
        if (!roles_) return;
        if (roles_->empty()) add(file, kFileRank, kNone, kNone, "no roles");
        std::set<int32_t> ids;
        std::optional<int32_t> firstId;
        int position = 0;
        for (const auto& e : *roles_) {
            const Role& r = e.record;
            if (!e.badTypes.count("Id")) {
                // Screens find a role at list position Id minus the first role's Id.
                if (!firstId) {
                    firstId = r.Id;
                } else if (ids.count(r.Id)) {
                    add(file, e, "Id", std::to_string(r.Id) + " occurs twice");
                } else if (r.Id != *firstId + position) {
                    add(file, e, "Id",
                        "is " + std::to_string(r.Id) + ", expected " +
                            std::to_string(*firstId + position) + " (ids are consecutive)");
                }
                ids.insert(r.Id);
            }
            ++position;
            if (!e.badTypes.count("State") && (r.State < 0 || r.State > 2))
                add(file, e, "State", std::to_string(r.State) + " is not 0, 1 or 2");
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
        if (!tests_) return;
        for (const auto& e : *tests_) checkIdIsKey("test.json", e, "ID", e.record.ID, false);
    }

    std::string dir_;
    TemplateExists templateExists_;
    std::map<std::string, std::vector<std::pair<int, DataProblem>>> buckets_;
    std::set<std::pair<std::string, std::string>> checkedEnemyIds_;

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

std::vector<DataProblem> validateDataFolder(
    const std::string& dir, std::function<bool(const std::string&)> templateExists) {
    if (!templateExists) {
        templateExists = [](const std::string& path) {
            return engine::Resources::exists("Resources/" + path + ".json");
        };
    }
    return FolderCheck(dir, std::move(templateExists)).run();
}
