/*
 * Wires the main menu's buttons to the other screens and carries out the move into the battle.
 * Role selection and the weapon gallery replace the menu, while the settings and the chapters open
 * over it. The menu listens for SelectLevelToFight from its set-up on; when the event comes,
 * LoadFightScene stops listening, closes the menu, starts the scene load and drops the loaded UI
 * packages.
 */
#include "screens/StartView.h"

#include <string>
#include <vector>

#include "foundation/audio/AudioManager.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "foundation/save/GameData.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/UIPackage.h"
#include "screens/TipsView.h"
#include "screens/UIManager.h"

namespace {
constexpr const char* kBattleScene = "FightScene";
// Sent as an integer, which SettingView takes as the page number; on this page its closing leaves
// time and the joystick alone.
constexpr int kSettingsMenuPage = 1;
}  // namespace

void StartView::ConfigUI() {
    ui::GComponent& v = *view;
    ChangeCharacterBtn = v.GetChild("n16");
    SettingBtn = v.GetChild("n22");
    ChangeBgBtn = v.GetChild("n15");
    AchievementBtn = v.GetChild("n14");
    ShopBtn = v.GetChild("n21");
    TaskBtn = v.GetChild("n20");
    SignBtn = v.GetChild("n19");
    PromoteBtn = v.GetChild("n18");
    WeaponBtn = v.GetChild("n23");
    StartGameBtn = v.GetChild("n32");
    Goldnum = v.GetChild("n26");

    auto guard = engine::OwnerGuard::of(this);
    ChangeCharacterBtn->onClick.Add([this] { Changecharacter(); }, guard);
    SettingBtn->onClick.Add(
        [] { UIManager::getInstance().openUI("SettingView", Boxed(kSettingsMenuPage)); }, guard);
    // The handler captures nothing, so one toast serves all the buttons in the list.
    for (ui::GObject* coming : {ChangeBgBtn.get(), AchievementBtn.get(), ShopBtn.get(),
                                TaskBtn.get(), SignBtn.get(), PromoteBtn.get()})
        coming->onClick.Add([] { TipsView::ShowToast(); }, guard);
    WeaponBtn->onClick.Add([this] { WeaponBtnClick(); }, guard);
    StartGameBtn->onClick.Add([this] { GameStartClick(); }, guard);

    // Read once per set-up: a later change of the gold shows when the menu is opened again.
    Goldnum->setText(std::to_string(GameData::GetInstance().Gold()));
    if (AudioManager* audio = AudioManager::Instance()) audio->playbgm(kMenuMusic);
    EventUtil::AddListener(EventNamePath::SelectLevelToFight,
                           EventHandler::of(this, &StartView::LoadFightScene));
}

void StartView::Changecharacter() {
    UIManager::getInstance().openUI("ChangeCharacterView");
    UIManager::getInstance().closeUI(className());
}

void StartView::WeaponBtnClick() {
    UIManager::getInstance().openUI("WeaponView");
    UIManager::getInstance().closeUI(className());
}

// Unlike the two methods above, this leaves the menu open, because its listener must still be
// there when a level is chosen.
void StartView::GameStartClick() {
    UIManager::getInstance().openUI("ChapterView");
}

void StartView::LoadFightScene() {
    UIManager& screens = UIManager::getInstance();
    // Removed first, so a repeated event cannot start a second load. The handler is built from the
    // same object and method as in ConfigUI, which is how the two are matched.
    EventUtil::RemoveListener(EventNamePath::SelectLevelToFight,
                              EventHandler::of(this, &StartView::LoadFightScene));
    screens.closeUI(className());
    if (AudioManager* audio = AudioManager::Instance()) audio->stopbgm();
    // The engine completes the load at the start of the next frame, whether or not anyone
    // still watches it (this screen's object goes with the scene).
    loading_ = engine::SceneManager::LoadSceneAsync(kBattleScene);
    // A copy of the names, taken before the manager's list is reset below.
    std::vector<std::string> packages = screens.GetAllLoadPackage();
    for (const std::string& name : packages) ui::UIPackage::RemovePackage(name);
    // Keeps the manager's list in step with the removals above; otherwise it would go on naming
    // packages that are gone.
    screens.ResetAllLoadPackageNameList();
}
