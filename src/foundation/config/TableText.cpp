/*
 * Pairs the names and descriptions in the data tables with the keys their translations are filed
 * under. The functions for single records build a key from a record already loaded, while allIn
 * reads the files afresh and lists every such text for the language check. Both ways must produce
 * the same key for the same text, or a translation that passes the check would not be found on
 * screen. Looking up the translation is left to ui::Translation and the UI object.
 */
#include "foundation/config/TableText.h"

#include <optional>

#include "platform/engine/Resources.h"
#include "platform/json/Json.h"
#include "platform/ui/GObject.h"
#include "platform/ui/Translation.h"

namespace {

std::string keyOf(const char* file, const std::string& record, const char* member) {
    return std::string(file) + "/" + record + "/" + member;
}

// Turns an index from 0 into the place written in keys, from 1: index 0 gives "#1".
std::string placeOf(std::size_t place) {
    std::string s = "#";  // in steps: GCC 12 -O2 warns (-Wrestrict) on "#" + to_string
    s += std::to_string(place + 1);
    return s;
}

// The members of each table the player reads.
struct ShownMembers {
    const char* file;
    std::vector<const char*> members;
    bool byId = false;  // an array file keyed by its records' ids
};

// The order here is the order of allIn's result. A member that gets a function below needs its
// entry here too, otherwise the language check reports its translations as unused.
const std::vector<ShownMembers>& shownMembers() {
    static const std::vector<ShownMembers> kShown = {
        {"Weapon.json", {"Name", "Text"}},
        {"WeaponPart.json", {"Name", "Text"}},
        {"WeaponPeijian.json", {"PartsName", "PartsText"}},
        {"Enemy.json", {"Name"}},
        {"Chapter.json", {"Name"}},
        {"Role.json", {"Name"}, true},
    };
    return kShown;
}

}  // namespace

std::string TableText::shown() const {
    return ui::Translation::text(key, written);
}

void TableText::showOn(ui::GObject& object) const {
    object.setKeyedText(key, written);
}

// The key uses the record's Id, while allIn uses the name the record has in the file; they agree
// only as long as the two are equal. The same holds for parts and accessories.
TableText TableText::weaponName(const WeaponData& w) {
    return {keyOf("Weapon.json", std::to_string(w.Id), "Name"), w.Name};
}

TableText TableText::weaponText(const WeaponData& w) {
    return {keyOf("Weapon.json", std::to_string(w.Id), "Text"), w.Text};
}

TableText TableText::partName(const PartData& p) {
    return {keyOf("WeaponPart.json", std::to_string(p.Id), "Name"), p.Name};
}

TableText TableText::partText(const PartData& p) {
    return {keyOf("WeaponPart.json", std::to_string(p.Id), "Text"), p.Text};
}

TableText TableText::peijianName(const PeijianData& p) {
    return {keyOf("WeaponPeijian.json", std::to_string(p.ID), "PartsName"), p.PartsName};
}

TableText TableText::peijianText(const PeijianData& p) {
    return {keyOf("WeaponPeijian.json", std::to_string(p.ID), "PartsText"), p.PartsText};
}

// The id comes from the caller and e.Id is not looked at, so it has to be the record's key in the
// file.
TableText TableText::enemyName(const std::string& enemyId, const EnemyData& e) {
    return {keyOf("Enemy.json", enemyId, "Name"), e.Name};
}

TableText TableText::roleName(const Role& r) {
    return {keyOf("Role.json", std::to_string(r.Id), "Name"), r.Name};
}

TableText TableText::chapterName(std::size_t place, const Chapter& c) {
    return {keyOf("Chapter.json", placeOf(place), "Name"), c.Name};
}

std::vector<TableText> TableText::allIn(const std::string& dataDir) {
    std::vector<TableText> all;
    for (const ShownMembers& table : shownMembers()) {
        std::optional<std::string> text = engine::Resources::readFile(dataDir + "/" + table.file);
        if (!text) continue;
        json::Value v;
        try {
            v = json::parse(*text, table.file);
        } catch (const std::exception&) {
            continue;
        }
        auto add = [&](std::string record, const json::Value& r) {
            if (!r.is_object()) return;
            // The id replaces the place passed in: a first role with Id 5 gets "Role.json/5/Name",
            // not "Role.json/#1/Name". Without an integer Id there is no key to build, so the
            // record is skipped.
            if (table.byId) {
                auto id = r.find("Id");
                if (id == r.end() || !id->is_number_integer()) return;
                record = std::to_string(id->get<int64_t>());
            }
            for (const char* m : table.members) {
                auto it = r.find(m);
                if (it != r.end() && it->is_string() && !it->get<std::string>().empty())
                    all.push_back({keyOf(table.file, record, m), it->get<std::string>()});
            }
        };
        // Array records are named by their place, object records by their member name; any other
        // top-level value adds nothing.
        if (v.is_array())
            for (std::size_t i = 0; i < v.size(); ++i) add(placeOf(i), v[i]);
        else if (v.is_object())
            for (auto it = v.begin(); it != v.end(); ++it) add(it.key(), it.value());
    }
    return all;
}
