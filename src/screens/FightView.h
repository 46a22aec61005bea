#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/config/TableText.h"
#include "foundation/events/Boxed.h"
#include "foundation/events/EventNamePath.h"
#include "platform/engine/LiveInstance.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectRef.h"
#include "platform/ui/Ref.h"
#include "screens/BaseUI.h"
#include "screens/DamageNumbers.h"

class GameController;
class WeaponSlots;
namespace engine {
class Camera;
}
namespace ui {
class GComponent;
class GObject;
class GProgressBar;
class GGroup;
}  // namespace ui

// The battle HUD: survival clock, experience and level, the player's HP bar with the hurt
// warning, the four weapon slots, kill and gold counters, the boss bar, floating damage numbers
// and arrows to treasure boxes out of view. Driven by the event bus; sends nothing.
class FightView : public BaseUI {
public:
    // The live HUD; null once it is gone (the settlement reads the clock through it).
    static FightView* Instance() { return engine::LiveInstance<FightView>::get(); }

    ~FightView() override;

    std::string pkgName() const override { return "YXJM"; }
    std::string winName() const override { return "YXJM_Component_window"; }
    int zIndex() const override { return 100; }
    std::string className() const override { return "FightView"; }

    void ClassAwake() override;
    void ConfigUI() override;
    void Update() override;

    // The thirteen event handlers.
    void DamageTextShow(const EnemyHit& hit);
    void HpSliderChange(int32_t hp);
    void TreasureBoxAdd(const engine::ObjectRef& box);
    void DefeatNumTextChange(int32_t kills);
    void GoldNumTextChange(int32_t gold);
    void TreasureboxPickUpUpdate(const engine::ObjectRef& box);
    void ExpBarUpdate(int32_t exp);
    void LevelUpUpdateUi(int32_t expNeeded);
    void UpdateWeaponUI(const WeaponSlotUpdate& update);
    void GetWeaponUpdateUI(int32_t index);
    void UpdatePlayerMaxHp(int32_t maxHp);
    void BossHpSliderInit(int32_t hp);
    void BossHpChange(int32_t hp);

    void UIdataInit();
    // The flash of a battle's last blow (the view's transition "endflash").
    void PlayEndFlash();
    // The boss came: its banner with its name, its name over the bar, and the pointer to it
    // while it is out of view.
    void BossArrive(const engine::GameObject& boss, const TableText& name);
    void TimeTextTimer();
    void Hurtanidelaytimer();
    void TreasureBoxTipsShow();
    // "mm:ss" of a survival time in seconds; hours are not shown.
    static std::string clockText(int32_t seconds);
    // Degrees the tip's arrow turns (clockwise from up) to point from the player to the box.
    static float arrowAngle(engine::Vec3 player, engine::Vec3 box);

    engine::Ref<GameController> game;  // the battle's controller; null once it is gone
    engine::ObjectRef PlayerObj;
    engine::Camera* maincamera = nullptr;
    int32_t timervalue = 0;
    bool canloopplayhurtani = true;
    engine::ObjectRef hurtwarnobj;

    ui::Ref<ui::GObject> timetext;
    ui::Ref<ui::GObject> SettingBtn;
    ui::Ref<ui::GProgressBar> expbar;
    ui::Ref<ui::GObject> lvtext;
    ui::Ref<ui::GObject> DefeatNumText;
    ui::Ref<ui::GObject> GoldNumText;
    ui::Ref<ui::GProgressBar> playerhpbar;
    ui::Ref<ui::GObject> BossGroup;
    ui::Ref<ui::GProgressBar> BossHpbar;
    std::vector<ui::Ref<ui::GComponent>> WeaponUIlist;
    // Each announced treasure box with its tip, in order of announcement.
    struct TreasureBoxTip {
        engine::ObjectRef box;
        ui::Ref<ui::GComponent> tip;
        ui::Ref<ui::GObject> distance;  // "n53"
        ui::Ref<ui::GObject> arrow;     // "n55"
        int meters = -1;                // shown in "n53"; rewritten only when it changes
    };
    std::vector<TreasureBoxTip> TreasureBoxTipsDic;
    TreasureBoxTip bossTip;  // the boss's pointer ("bosstip"), once it came
    // The floating damage numbers; null until the view is made.
    const DamageNumbers* damageNumbers() const { return damageNumbers_.get(); }

private:
    // Where a world point shows in the HUD's view.
    engine::Vec2 uiPosition(engine::Vec3 world) const;
    std::unique_ptr<DamageNumbers> damageNumbers_;
    // Hides the tip while its object is in view; else shows its distance and turns its arrow.
    void pointTo(TreasureBoxTip& entry, engine::Vec3 player) const;
    // The player's owned weapons, or null without a player.
    const WeaponSlots* WeaponDic() const;
    ui::GComponent& slot(int index) const;
};
