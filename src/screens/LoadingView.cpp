#include "screens/LoadingView.h"

#include "battle/BattleSounds.h"
#include "battle/GameController.h"
#include "foundation/audio/AudioManager.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GProgressBar.h"
#include "screens/StartView.h"
#include "screens/UIManager.h"

namespace {
constexpr int32_t kFull = 100;
constexpr float kStep = 0.02f;  // seconds of game time per step of the bar
}  // namespace

void LoadingView::LoadPkg() {
    BaseUI::LoadPkg();
    view->MakeFullScreen();
}

void LoadingView::ConfigUI() {
    // The songs take a good part of a second to make: made while the bar fills (the boss's
    // after it, over the menu), the menu opens at once when it is full and no battle frame
    // makes music.
    AudioManager::prefetchbgm(StartView::kMenuMusic);
    AudioManager::prefetchbgm(GameController::kBattleMusic);
    AudioManager::prefetchbgm(BattleSounds::kBossMusic);
    loadingbar = view->GetChild("n5")->asProgress();
    registerOperation("loadingdelay", &LoadingView::loadingdelay);
    InvokeRepeating("loadingdelay", 0, kStep);
}

void LoadingView::loadingdelay() {
    progress += 1;
    if (loadingbar) loadingbar->setValue(progress);
    // The first tick comes without delay and sets 1, so tick 100 falls 99 steps later, after about
    // 1.98 s.
    if (progress != kFull) return;
    CancelInvoke("loadingdelay");
    UIManager::getInstance().closeUI(className());
    UIManager::getInstance().openUI("StartView");
}
