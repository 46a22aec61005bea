/*
 * Fills a loading bar from a repeating timer, then closes this screen and opens the main menu.
 */
#include "screens/LoadingView.h"

#include "platform/ui/GComponent.h"
#include "platform/ui/GProgressBar.h"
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
    loadingbar = view->GetChild("n5")->asProgress();
    // The timer knows its method by string, so the name is registered before the timer starts, and
    // loadingdelay cancels with the same string.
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
