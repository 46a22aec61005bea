#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/Ref.h"
#include "screens/BaseUI.h"

namespace ui {
class GObject;
}

// The end of a battle: survival time, kills and gold got; every button adds the gold to the
// profile and returns to the start scene. Opened with [page, seconds, kills, gold]: page 0
// when the boss fell, 1 when the player died.
class SettlementView : public BaseUI {
public:
    std::string pkgName() const override { return "YXJM"; }
    std::string winName() const override { return "YXJM_Component_JSJM"; }
    int zIndex() const override { return 100; }
    std::string className() const override { return "SettlementView"; }
    bool modal() const override { return true; }

    void ClassAwake() override;
    void ConfigUI() override;

    // Closes the screen, restarts time, adds the gold times `times` and leaves the battle.
    void TakeReward(int times);
    // Closes the HUD and this screen, stops the music, clears the pools and loads the start
    // scene. The settings' confirmed return to the menu leaves the same way.
    static void Backgamestart();

    ui::Ref<ui::GObject> Closebtn;
    ui::Ref<ui::GObject> CancelBtn;
    ui::Ref<ui::GObject> DoubleRewardBtn;
    ui::Ref<ui::GObject> lifetimetext;
    ui::Ref<ui::GObject> defeatnumtext;
    ui::Ref<ui::GObject> getgoldtext;

    int32_t nowtimevalue = 0;
    int32_t nowdefeatnum = 0;
    int32_t nowgetgold = 0;

private:
    bool taken_ = false;  // a second tap in the same frame adds nothing
};
