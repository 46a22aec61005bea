/*
 * Holds the rules for filling and composing the weapons of a battle. The fitting methods append to
 * a weapon's record and raise a flag once its accessories or its parts are full; takeForComposing
 * reads those two flags rather than counting again. It picks the super weapon, records the unlock
 * in the profile and removes the base record, which the caller then hands to add under the super
 * weapon's id.
 */
#include "arsenal/WeaponInventory.h"

#include <algorithm>
#include <exception>

#include "enemies/ZiDanBase.h"
#include "foundation/config/WeaponConfig.h"
#include "foundation/save/LocalDataName.h"
#include "foundation/save/LocalSave.h"
#include "platform/base/Error.h"
#include "platform/store/SettingsStore.h"

namespace {

// Repeats are what raise a level: a kind fitted twice counts as 2.
int countOf(const Weapon& weapon, Peijian kind) {
    int n = 0;
    for (Peijian p : weapon.peijianlist)
        if (p == kind) ++n;
    return n;
}

}  // namespace

bool WeaponInventory::add(const std::string& WeaponName, bool IsSuperWeapon,
                          const Weapon* superweapon) {
    if (NowWeaponDic.contains(WeaponName)) return false;
    // The character carries four weapons; a fifth is ignored as an owned one is (composing
    // frees the base weapon's slot before its super weapon comes in).
    if (NowWeaponDic.size() >= kWeaponSlots) return false;
    // An id without a record fails here, before the inventory changes.
    WeaponConfig::getInstance().GetData(WeaponName);
    Weapon record;
    // The copy brings the lists and both full flags along, so a super weapon made from a complete
    // weapon refuses further accessories and parts. The super flag is set after it, because the
    // copy would overwrite it.
    if (IsSuperWeapon && superweapon) record = *superweapon;
    record.issuperweapon = IsSuperWeapon;
    NowWeaponDic.add(WeaponName, std::move(record));
    alreadyexistweaponidlist.push_back(WeaponName);
    return true;
}

bool WeaponInventory::fitPeijian(const std::string& WeaponName, Peijian peijianname) {
    Weapon* weapon = NowWeaponDic.find(WeaponName);
    if (!weapon || weapon->ispeijianfull) return false;
    // Compares the size before the push: with five fitted and a maximum of six, 5 + 1 raises the
    // flag and the sixth still goes in. From then on the flag alone turns accessories away.
    if (static_cast<int>(weapon->peijianlist.size()) + 1 == weapon->maxpeijiannum)
        weapon->ispeijianfull = true;
    weapon->peijianlist.push_back(peijianname);
    return true;
}

bool WeaponInventory::fitPart(const std::string& WeaponName, WeaponPartAttribute attribute,
                              int weaponPartID) {
    Weapon* weapon = NowWeaponDic.find(WeaponName);
    if (!weapon || weapon->weaponParts.size() >= 3) return false;
    weapon->weaponParts.push_back(Weapon::WeaponPart{attribute, weaponPartID});
    if (weapon->weaponParts.size() == 3) weapon->isblessingfull = true;
    return true;
}

int WeaponInventory::GetPeijianLv(const std::string& WeaponName, Peijian peijianname) const {
    const Weapon* weapon = NowWeaponDic.find(WeaponName);
    return weapon ? countOf(*weapon, peijianname) : 0;
}

int WeaponInventory::GetPartLv(const std::string& WeaponName, WeaponPartAttribute attribute) const {
    const Weapon* weapon = NowWeaponDic.find(WeaponName);
    if (!weapon) return 0;
    int n = 0;
    for (const Weapon::WeaponPart& part : weapon->weaponParts)
        if (part.attribute == attribute) ++n;
    return n;
}

bool WeaponInventory::WeaponPeijianUseful(const std::string& weaponname, int peijian) const {
    return ZiDanBase::WeaponPeijianUseful(WeaponConfig::getInstance().DataRef(weaponname), peijian);
}

// Runs the real choice and takes an exception as no, so the answer depends on the parts fitted now
// as well as on the weapon id.
bool WeaponInventory::HasSuperWeapon(const std::string& WeaponName) const {
    try {
        GetLevelSuperWeaponid(WeaponName);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string WeaponInventory::GetLevelSuperWeaponid(const std::string& WeaponName) const {
    const Weapon* weapon = NowWeaponDic.find(WeaponName);
    std::size_t index = 0;
    // Three equal parts choose the branch: three wood give index 2. A mix such as gold, gold,
    // water, another attribute three times, or fewer than three parts stays at index 0.
    if (weapon && weapon->weaponParts.size() == 3) {
        WeaponPartAttribute a = weapon->weaponParts[0].attribute;
        bool same = weapon->weaponParts[1].attribute == a && weapon->weaponParts[2].attribute == a;
        if (same && a == WeaponPartAttribute::gold) index = 1;
        if (same && a == WeaponPartAttribute::wood) index = 2;
        if (same && a == WeaponPartAttribute::water) index = 3;
    }
    WeaponData data = WeaponConfig::getInstance().GetData(WeaponName);
    if (data.Upgrade.size() <= index)
        throw engine::Error("Weapon.json: weapon " + WeaponName + ": 'Upgrade' has " +
                            std::to_string(data.Upgrade.size()) + " entries, needs index " +
                            std::to_string(index));
    return std::to_string(data.Upgrade[index]);
}

std::optional<std::pair<std::string, Weapon>> WeaponInventory::takeForComposing(
    const std::string& WeaponName) {
    const Weapon* weapon = NowWeaponDic.find(WeaponName);
    if (!weapon || !weapon->ispeijianfull || !weapon->isblessingfull) return std::nullopt;
    // Chosen before the profile or the slots are touched: if the weapon has no entry for its
    // parts, this throws and the weapon stays owned.
    std::string super = GetLevelSuperWeaponid(WeaponName);

    const char* key = LocalDataName::NowUnlockSuperWeapon;
    SuperWeaponUnlockMap unlocked;
    if (store::SettingsStore::current().HasKey(key))
        unlocked = LocalSave::LoadData<SuperWeaponUnlockMap>(key);
    auto entry = unlocked.find(WeaponName);
    // Saves only when the pair is new: the first super weapon of a base creates its list, a
    // different one is appended, and a known one writes nothing.
    if (entry == unlocked.end()) {
        unlocked.emplace(WeaponName, std::vector<std::string>{super});
        LocalSave::SaveData(key, unlocked, true);
    } else if (std::find(entry->second.begin(), entry->second.end(), super) ==
               entry->second.end()) {
        entry->second.push_back(super);
        LocalSave::SaveData(key, unlocked, true);
    }
    return std::make_pair(std::move(super), NowWeaponDic.remove(WeaponName));
}
