/*
 * Shows the stored settings on the screen's controls, then lets each control write its change back
 * as it happens. ConfigUI does the set-up in a fixed order: find the controls, choose the page,
 * fill in the current values, attach the handlers. The page then decides what closing means, since
 * only the pause page restarts time and the joystick. Leaving the battle goes through a
 * confirmation box kept in `confirm`, and ends in SettlementView's static exit.
 */
#include "screens/SettingView.h"

#include <algorithm>
#include <memory>

#include "arsenal/YaoGan.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/save/DisplaySwitches.h"
#include "foundation/save/GameLanguage.h"
#include "platform/engine/Time.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GSlider.h"
#include "platform/ui/UIPackage.h"
#include "screens/SettlementView.h"
#include "screens/UIManager.h"

namespace {

// Sliders run 0..100; the audio manager takes 0..1.
constexpr double kSliderScale = 100;

}  // namespace

void SettingView::ConfigUI() {
    ui::GComponent& v = *view;
    BackGamebtn = v.GetChild("n5");
    BackMenubtn = v.GetChild("n13");
    MusicSlider = v.GetChild("n9")->asSlider();
    SoundSlider = v.GetChild("n7")->asSlider();
    DamageTextSwitch = v.GetChild("damageswitch")->asButton();
    HitFlashSwitch = v.GetChild("flashswitch")->asButton();
    ScreenShakeSwitch = v.GetChild("shakeswitch")->asButton();
    ChineseBtn = v.GetChild("langzh")->asButton();
    EnglishBtn = v.GetChild("langen")->asButton();

    if (!data.isNone()) {
        // A bool picks page 1 for true and 0 for false, and an integer is taken as the page
        // itself. With no data the controller keeps the page it already has.
        int page = data.is(Boxed::Kind::Bool) ? (data.asBool() ? 1 : 0) : data.asInt();
        v.GetController("c1")->setSelectedIndex(page);
    }
    // Must follow the page choice above, because onPausePage reads the controller.
    if (onPausePage() && YaoGan::Instance()) YaoGan::Instance()->UIStopYaogan();

    // Music first, sound second. Without an audio manager the two static values stand in.
    std::vector<float> volumes = {AudioManager::musicVolume, AudioManager::soundVolume};
    if (AudioManager* audio = AudioManager::Instance()) volumes = audio->InitBgmSound();
    // Only the upper end is capped: 0.4 puts the slider at 40, while 1.5 is cut to 1 and gives
    // 100.
    MusicSlider->setValue(std::min(volumes[0], 1.0f) * kSliderScale);
    SoundSlider->setValue(std::min(volumes[1], 1.0f) * kSliderScale);

    DamageTextSwitch->setSelected(DisplaySwitches::DamageText());
    HitFlashSwitch->setSelected(DisplaySwitches::HitFlash());
    ScreenShakeSwitch->setSelected(DisplaySwitches::ScreenShake());
    ChineseBtn->setSelected(GameLanguage::Current() == GameLanguage::kChinese);
    EnglishBtn->setSelected(GameLanguage::Current() == GameLanguage::kEnglish);

    // Handlers are attached only after the values are set, so filling in the controls cannot call
    // them and store the settings again.
    auto guard = engine::OwnerGuard::of(this);
    // A check button has already turned its mark over when the click arrives.
    DamageTextSwitch->onClick.Add(
        [this] { DisplaySwitches::DamageText(DamageTextSwitch->selected()); }, guard);
    HitFlashSwitch->onClick.Add([this] { DisplaySwitches::HitFlash(HitFlashSwitch->selected()); },
                                guard);
    ScreenShakeSwitch->onClick.Add(
        [this] { DisplaySwitches::ScreenShake(ScreenShakeSwitch->selected()); }, guard);
    ChineseBtn->onClick.Add([this] { ChooseLanguage(GameLanguage::kChinese); }, guard);
    EnglishBtn->onClick.Add([this] { ChooseLanguage(GameLanguage::kEnglish); }, guard);
    BackGamebtn->onClick.Add([this] { BackGame(); }, guard);
    BackMenubtn->onClick.Add([this] { BackMenu(); }, guard);
    // The reverse of the scaling above: a slider at 40 hands the manager 0.4.
    MusicSlider->onChanged.Add(
        [this] {
            if (AudioManager* audio = AudioManager::Instance())
                audio->setBgmvolume(static_cast<float>(MusicSlider->value() / kSliderScale));
        },
        guard);
    SoundSlider->onChanged.Add(
        [this] {
            if (AudioManager* audio = AudioManager::Instance())
                audio->setEffectvolume(static_cast<float>(SoundSlider->value() / kSliderScale));
        },
        guard);
}

// False when there is no view, so callers may ask at any time.
bool SettingView::onPausePage() const {
    return view && view->GetController("c1")->selectedIndex() == 0;
}

// Both buttons are set explicitly, since a click turns over only the one pressed; choosing the
// current language again therefore keeps its mark.
void SettingView::ChooseLanguage(const std::string& code) {
    GameLanguage::Choose(code);
    ChineseBtn->setSelected(code == GameLanguage::kChinese);
    EnglishBtn->setSelected(code == GameLanguage::kEnglish);
}

void SettingView::BackGame() {
    // Read before closing, while the view that holds the page is certainly there.
    bool pause = onPausePage();
    UIManager::getInstance().closeUI(className());
    // Opened from the main menu, the screen stopped nothing, so there is nothing to restart.
    if (!pause) return;
    engine::Time::setTimeScale(1);
    if (YaoGan::Instance() && YaoGan::Instance()->L_joystick)
        YaoGan::Instance()->L_joystick->setControlEnabled(true);
}

void SettingView::BackMenu() {
    if (confirm) return;  // one confirmation at a time
    std::unique_ptr<ui::GObject> made =
        ui::UIPackage::CreateObject(pkgName(), "SZJM_Component_qrfh");
    ui::GComponent* box = made->asCom();
    // The view takes ownership here; `box` still points to the same object, so it can be used
    // after the move.
    view->AddChild(std::move(made));
    box->SetXY(view->width() / 2, view->height() / 2);
    confirm = box;
    auto guard = engine::OwnerGuard::of(this);
    box->GetChild("n4")->onClick.Add([this] { CancelBackMenu(); }, guard);
    box->GetChild("n5")->onClick.Add([this] { ConfirmBackMenu(); }, guard);
}

void SettingView::CancelBackMenu() {
    if (ui::GComponent* box = confirm.get()) box->Dispose();
    // Emptying the reference lets BackMenu open a new confirmation.
    confirm = {};
}

void SettingView::ConfirmBackMenu() {
    // Backgamestart leaves the time scale alone, so it has to be restored here or the next scene
    // would start with time stopped.
    engine::Time::setTimeScale(1);
    SettlementView::Backgamestart();
}
