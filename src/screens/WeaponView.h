#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Ref.h"
#include "screens/BaseUI.h"

namespace ui {
class GComponent;
class GList;
class GLoader;
class GObject;
}  // namespace ui

// The weapon gallery: the normal weapons in file order, the picked one's icon, name and text,
// the super weapons already composed from it in six slots, and the accessories of the battle
// role's starting weapon with their prices. Nothing is bought here: the unlock button shows
// the accessory's information, the use button only notes the press.
class WeaponView : public BaseUI {
public:
    static constexpr int kSuperSlots = 6;

    std::string pkgName() const override { return "WQJM"; }
    std::string winName() const override { return "WQJM_Component_window"; }
    int zIndex() const override { return 9999; }
    std::string className() const override { return "WeaponView"; }

    void ConfigUI() override;

    void InitAllWeaponList();
    void SelectWeaponShow(const std::string& weaponId);
    void WeaponListSkip();
    void SuperweaponcomInit();
    void refreshSuperList(const std::string& weaponId);
    std::vector<std::string> GetSuperWeaponLockCondition(const std::string& weaponId) const;
    void OnClickWeaponItem(int index);
    void OnClickSuperItem(int slot);
    void RenderPartsListItem(int index, ui::GObject* item);
    void OnClickPartsUnlockBtn(int index);
    void OnClickPartsUseBtn(int index);
    void BackBtnClick();

    ui::Ref<ui::GList> WeaponList;
    ui::Ref<ui::GList> PartsList;
    ui::Ref<ui::GLoader> WeaponIcon;
    ui::Ref<ui::GObject> weaponnametext, weapondesctext;
    ui::Ref<ui::GObject> superweaponnametext, superweaponcombinetext, superweapondesctext;
    std::vector<ui::Ref<ui::GComponent>> supercomlist;
    ui::Ref<ui::GObject> backBtn;

    std::vector<std::string> allnormalweaponidlist;
    std::string _nowWeaponId;
    int32_t _selectNorIdx = 0;
    int32_t _selectSupIdx = 0;
    std::vector<int32_t> _partsData;
};
