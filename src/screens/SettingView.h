#pragma once

#include <string>

#include "platform/ui/Ref.h"
#include "screens/BaseUI.h"

namespace ui {
class GComponent;
class GObject;
class GButton;
class GSlider;
}  // namespace ui

// The settings: music and sound volumes, stored as the sliders move, the display switches and
// the language, shown at once on every open screen and stored. Page 0 is the pause
// screen of the battle (resume, or leave for the menu after a confirmation); page 1, opened
// with the integer 1 from the main menu, only closes.
class SettingView : public BaseUI {
public:
    std::string pkgName() const override { return "SZJM"; }
    std::string winName() const override { return "SZJM_Component_window"; }
    int zIndex() const override { return 100; }
    std::string className() const override { return "SettingView"; }
    bool modal() const override { return true; }

    void ConfigUI() override;

    void BackGame();
    // Opens the confirmation "SZJM_Component_qrfh" over the settings.
    void BackMenu();
    // The confirmed return: leaves the battle without a settlement and without gold.
    void ConfirmBackMenu();
    void CancelBackMenu();
    bool onPausePage() const;
    // "zh" or "en": shown everywhere at once, stored, and marked on the two choices.
    void ChooseLanguage(const std::string& code);

    ui::Ref<ui::GObject> BackGamebtn;
    ui::Ref<ui::GObject> BackMenubtn;
    ui::Ref<ui::GSlider> MusicSlider;
    ui::Ref<ui::GSlider> SoundSlider;
    ui::Ref<ui::GButton> DamageTextSwitch;   // "damageswitch": floating damage numbers
    ui::Ref<ui::GButton> HitFlashSwitch;     // "flashswitch": hit enemies flash white
    ui::Ref<ui::GButton> ScreenShakeSwitch;  // "shakeswitch": heavy hits shake the screen
    ui::Ref<ui::GButton> ChineseBtn;         // "langzh"
    ui::Ref<ui::GButton> EnglishBtn;         // "langen"
    ui::Ref<ui::GComponent> confirm;         // the open confirmation, null when none
};
