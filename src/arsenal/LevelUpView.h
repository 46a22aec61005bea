#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "arsenal/RewardCom.h"
#include "foundation/config/Peijian.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Random.h"
#include "platform/ui/Ref.h"
#include "screens/BaseUI.h"

class PlayerControl;
class Weapon;
class WeaponSlots;
namespace ui {
class GComponent;
class GObject;
}  // namespace ui

// The level-up offer: pauses the battle, draws one incomplete weapon and offers four rewards
// for it (accessories and parts); the first tap on an offer selects it, the second takes it.
// Opened with the integer 1 from a treasure box: the treasure look, and closing adds gold.
class LevelUpView : public BaseUI {
public:
    std::string pkgName() const override { return "YXJM"; }
    std::string winName() const override { return "YXJM_Component_KZTC"; }
    int zIndex() const override { return 100; }
    std::string className() const override { return "LevelUpView"; }
    bool modal() const override { return true; }

    void ClassAwake() override;
    void ConfigUI() override;

    void WeaponDraw();
    void RemoveSinglePeijians();
    void CreateRewards();
    void ShowWeapon();
    void ChangeWeapon();
    void SelectReward(ui::GComponent& section);
    void FinishSelectRewardClose();

    // The character on the object named "Player"; the weapons are asked of it each time, by id.
    engine::Ref<PlayerControl> PlayerObj;
    engine::Rng randomintobject;  // seeded from the seed source as the screen is made
    // The player's owned weapons; null once the player is gone.
    WeaponSlots* WeaponDic() const;
    std::vector<std::string> nowweaponIdlist;
    std::string AlreadyChangeWeaponId;
    std::string NowWeaponId;
    // Its record in WeaponDic(); null when no weapon is owned.
    Weapon* NowWeapon() const;
    int32_t NowSelectWeaponIndex = 0;
    std::vector<Peijian> Allpeijians;
    bool createweaponpartbyrule = true;
    std::vector<ui::Ref<ui::GComponent>> LevelupWeaponPartlist;
    std::map<const ui::GObject*, RewardCom> rewardcomdic;
    std::vector<int32_t> weaponselectpartlist;

    ui::Ref<ui::GComponent> RewardSection1, RewardSection2, RewardSection3, RewardSection4;
    ui::Ref<ui::GComponent> WeaponPartCom1, WeaponPartCom2, WeaponPartCom3;
    ui::Ref<ui::GObject> WeaponPartDesc;
    ui::Ref<ui::GComponent> WeaponPartIconCom;
    ui::Ref<ui::GObject> WeaponPartIcon;
    ui::Ref<ui::GObject> ChangeWeaponBtn;

private:
    bool weaponComplete() const;
    // Fills a section with an accessory offer; false when no kind is left to offer.
    bool PeijianReward(ui::GComponent& section);
    // Fills a section with a part offer; false when no candidate is left.
    bool PartReward(ui::GComponent& section);
    void clearSection(ui::GComponent& section);
    bool openedWithData() const { return !data.isNone(); }

    bool closed_ = false;
};
