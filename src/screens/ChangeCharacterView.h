#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/config/Role.h"
#include "platform/ui/Ref.h"
#include "screens/BaseUI.h"

namespace ui {
class Controller;
class GList;
class GLoader;
class GObject;
}  // namespace ui

// Role selection: every role of the role table with its portrait, statistics, starting weapon
// and price; the shown role can be chosen for battle (stored as the battle role). Unlocking is
// not offered (the toast says so); the gold only decides the look of a locked role.
class ChangeCharacterView : public BaseUI {
public:
    std::string pkgName() const override { return "GHJSJM"; }
    std::string winName() const override { return "GHJSJM_Component_window"; }
    int zIndex() const override { return 100; }
    std::string className() const override { return "ChangeCharacterView"; }

    void ConfigUI() override;
    void Start() override;

    void RefreshUIData(const Role& role, bool statistics);
    void RenderListItem(int index, ui::GObject* item);
    void OnClickItem(int index);
    void FightBtnClick();
    void BackBtnClick();

    ui::Ref<ui::GObject> HpText, DefendText, MoveSpeedText, SecondRecoveryText, AttackText, CdText,
        ShootNumText, GoldAddText, CostText, WeaponText, RoleNameText;
    ui::Ref<ui::GLoader> WeaponLoader;
    ui::Ref<ui::GLoader> Portrait;  // the shown role at full size, beside its statistics
    ui::Ref<ui::GObject> UnlockBtn, FightBtn, BackBtn;
    ui::Ref<ui::GList> roleList;
    ui::Controller* Ctr1 = nullptr;  // the view's state page; lives with the view

    std::vector<std::shared_ptr<Role>> _roleDatas;
    int32_t _battleRoleId = 0;
    int32_t _selectIndex = 0;

    // "10%" for 0.1: the percentage as a float in general format.
    static std::string percentText(float share);

private:
    Role& roleAt(int index) const { return *_roleDatas[static_cast<std::size_t>(index)]; }
    int firstId() const { return _roleDatas.empty() ? 0 : _roleDatas.front()->Id; }
};
