#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine/ObjectRef.h"
#include "platform/engine/Random.h"
#include "platform/ui/Ref.h"
#include "screens/BaseUI.h"

class PlayerControl;
class WeaponSlots;
namespace ui {
class GButton;
class GComponent;
class GObject;
}  // namespace ui

// The treasure reward screen: pauses the battle and gives one reward: a complete weapon
// composed into its super weapon, one of up to three new base weapons, or a bag of gold.
// Opened with true by a level-up when every owned weapon is complete: the gold bag, with the
// switch that grants later level-ups' gold without a screen.
class TreasureView : public BaseUI {
public:
    static constexpr int maxrefreshtimes = 5;

    std::string pkgName() const override { return "YXJM"; }
    std::string winName() const override { return "YXJM_Component_BXTC"; }
    int zIndex() const override { return 100; }
    std::string className() const override { return "TreasureView"; }
    bool modal() const override { return true; }

    void ClassAwake() override;
    void ConfigUI() override;

    void LevelUpGold();
    void TreasureRewards();
    void ComposeReward(const std::vector<std::string>& composable);
    void NewWeaponReward();
    void SelectWeapon(ui::GComponent& card);
    void TakeNewWeapon();
    void GetRewardCloseView();

    // The character on the object named "Player"; the weapons are asked of it each time, by id.
    engine::Ref<PlayerControl> PlayerObj;
    engine::Rng randomintobject;  // seeded from the seed source as the screen is made
    // The player's owned weapons; null once the player is gone.
    WeaponSlots* WeaponDic() const;
    std::map<const ui::GObject*, std::string> rewardcomdic;
    ui::Ref<ui::GComponent> nowselectweaponcom;
    std::string nowselectweaponid;
    std::vector<std::string> allweaponids;  // owned ids in slot order, as the screen opened
    ui::Ref<ui::GComponent> Rewardcom;
    ui::Ref<ui::GObject> Refreshbtn;
    ui::Ref<ui::GObject> refreshtext;
    ui::Ref<ui::GButton> AutoPickBtn;

private:
    bool openedForLevelUp() const;
    // A draw of the reward gold: 100 to 260, both ends included.
    int drawGold();
    void showGoldBag(int gold);
    void showParts(const std::string& weaponId);
    void close(bool levelUp);

    ui::Ref<ui::GComponent> panel_;  // "n2": composition or gold
    ui::Ref<ui::GObject> takeBtn_;   // "n25" of the new-weapon panel
    std::vector<ui::Ref<ui::GComponent>> cards_;
    bool closed_ = false;
};
