/*
 * Turns window and key events into clicks on buttons already on the screen. It keeps no state:
 * each event is judged afresh from the time scale, the HUD and the settings screen found open.
 * Pausing requires that no settings screen exists and resuming requires one on its pause page, so
 * the two conditions cannot hold together.
 */
#include "screens/PauseShortcuts.h"

#include <string>

#include "platform/engine/Time.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/UIDriver.h"
#include "screens/FightView.h"
#include "screens/SettingView.h"
#include "screens/UIManager.h"

namespace {

SettingView* settings() {
    return dynamic_cast<SettingView*>(UIManager::getInstance().findUI("SettingView"));
}

// A click as a finger would give it; a button that cannot take one (hidden, coming in) is left.
void press(ui::GObject* button) {
    ui::GRoot* root = ui::GRoot::instOrNull();
    if (root && button) ui::UIDriver::click(*root, *button);
}

void pauseBattle() {
    if (PauseShortcuts::battleRunning()) press(FightView::Instance()->SettingBtn.get());
}

// Back out of the pause page: its leave confirmation first (cancelled), then the page.
void resumeBattle() {
    if (!PauseShortcuts::pausePageOpen()) return;
    // Not null here: pausePageOpen has just found the same screen.
    SettingView* page = settings();
    if (ui::GComponent* box = page->confirm.get())
        press(box->GetChild("n4"));
    else
        press(page->view ? page->view->GetChild("n5") : nullptr);
}

}  // namespace

bool PauseShortcuts::battleRunning() {
    FightView* hud = FightView::Instance();
    // The time scale also rules out a battle held by another screen; SettlementView, for one, sets
    // it to 0 as it wakes.
    return hud && hud->SettingBtn && engine::Time::timeScale() > 0 && !settings();
}

bool PauseShortcuts::pausePageOpen() {
    SettingView* page = settings();
    return page && page->onPausePage();
}

void PauseShortcuts::onInput(const input::InputEvent& event) {
    using Type = input::InputEvent::Type;
    if (event.type == Type::FocusLost) {
        pauseBattle();
        return;
    }
    if (event.type != Type::KeyDown) return;
    if (event.key == "Escape" || event.key == input::InputEvent::kGamepadStart) {
        if (pausePageOpen())
            resumeBattle();
        else
            pauseBattle();
    } else if (event.key == input::InputEvent::kGamepadB) {
        // B never pauses: outside the pause page resumeBattle returns at once.
        resumeBattle();
    }
}
