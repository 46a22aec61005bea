#pragma once

#include <string>
#include <vector>

#include "foundation/config/Chapter.h"
#include "foundation/config/EnemyData.h"
#include "foundation/config/PartData.h"
#include "foundation/config/PeijianData.h"
#include "foundation/config/Role.h"
#include "foundation/config/WeaponData.h"

namespace ui {
class GObject;
}

// A name or description of a table that the player reads, under the key that says where it is
// written: "Weapon.json/300/Name" (file, record key, member); roles by their id,
// "Role.json/1/Name", chapters by their place in the file, "Chapter.json/#1/Name" (from 1). The
// tables keep the text as written (Chinese); what the player reads is the language shown
// (ui::Translation).
struct TableText {
    std::string key;
    std::string written;

    // The text in the language shown.
    std::string shown() const;
    // Shows it on an object, which then follows a change of language while it shows it.
    void showOn(ui::GObject& object) const;

    static TableText weaponName(const WeaponData& weapon);
    static TableText weaponText(const WeaponData& weapon);
    static TableText partName(const PartData& part);
    static TableText partText(const PartData& part);
    static TableText peijianName(const PeijianData& peijian);
    static TableText peijianText(const PeijianData& peijian);
    static TableText enemyName(const std::string& enemyId, const EnemyData& enemy);
    static TableText roleName(const Role& role);  // "Role.json/1/Name": roles have unique ids
    // place: the chapter's index in the file, from 0 (chapter ids need not be unique).
    static TableText chapterName(std::size_t place, const Chapter& chapter);

    // Every text of the data folder's tables the player can read, not empty, in the order of
    // the files (as docs/data.md lists them), then of the records. Files that cannot be read or
    // have the wrong shape give none (the data check says why).
    static std::vector<TableText> allIn(const std::string& dataDir);
};
