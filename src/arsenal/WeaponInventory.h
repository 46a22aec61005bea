#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "arsenal/Weapon.h"
#include "arsenal/WeaponSlots.h"
#include "foundation/config/Peijian.h"
#include "foundation/config/WeaponPartAttribute.h"

// The character's weapons in a battle: the owned ones in slot order with their accessories and
// parts, every id ever owned, the levels of accessory kinds and part attributes, and the choice
// of the super weapon a complete weapon becomes. The character (PlayerControl) owns it and
// starts and stops the weapons' firing as they come and go.
class WeaponInventory {
public:
    static constexpr int kWeaponSlots = 4;  // weapons the character can carry at once

    // Stores a new weapon (a super weapon takes over the record it came from): false when the
    // id is owned already or every slot is taken. An id without a record fails before anything
    // changes.
    bool add(const std::string& WeaponName, bool IsSuperWeapon, const Weapon* superweapon);
    // One accessory, one part: false when the weapon is not owned or its slots are full.
    bool fitPeijian(const std::string& WeaponName, Peijian peijianname);
    bool fitPart(const std::string& WeaponName, WeaponPartAttribute attribute, int weaponPartID);

    int GetPeijianLv(const std::string& WeaponName, Peijian peijianname) const;
    int GetPartLv(const std::string& WeaponName, WeaponPartAttribute attribute) const;
    bool WeaponPeijianUseful(const std::string& weaponname, int peijian) const;
    std::string GetLevelSuperWeaponid(const std::string& WeaponName) const;
    // Whether GetLevelSuperWeaponid names one: a super weapon's own id, given as an ordinary
    // weapon by a QA command, has no 'Upgrade' entries and so nothing to be composed into.
    bool HasSuperWeapon(const std::string& WeaponName) const;

    // A complete weapon taken out to be composed: its super weapon's id and the record that
    // super weapon takes over, the unlock written to the profile. None for a weapon that is not
    // owned or not complete.
    std::optional<std::pair<std::string, Weapon>> takeForComposing(const std::string& WeaponName);

    WeaponSlots NowWeaponDic;
    std::vector<std::string> alreadyexistweaponidlist;  // every id added in the battle, in order
};
