/*
 * Lets the player mark one of three weapons and then enter the battle or close the popup. Start
 * wires the weapon cards and buttons and marks the first card; later clicks go through
 * SetWeapenSelectCtr, which keeps exactly one card marked by way of _selectWpIndx. Entering closes
 * the selection screens and then announces the start on the event bus.
 */
#include "screens/LevelTCView.h"

#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "platform/base/Log.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "screens/UIManager.h"

namespace {
constexpr int kChosen = 1;
constexpr int kNotChosen = 0;
}  // namespace

void LevelTCView::Start() {
    ui::GComponent& v = *view;
    auto guard = engine::OwnerGuard::of(this);
    _weaponComs.clear();
    int index = 0;
    for (const char* name : {"n9", "n14", "n15"}) {
        ui::GComponent* c = v.GetChild(name)->asCom();
        c->data = index;
        // The touch handlers copy this reference and test it, so they do nothing once the card is
        // gone. "n11" shows only while the card is held down.
        ui::Ref<ui::GComponent> ref = c;
        c->onClick.Add([this, index] { OnClickWeapon(index); }, guard);
        c->onTouchBegin.Add(
            [ref] {
                if (ref) ref->GetChild("n11")->setVisible(true);
            },
            guard);
        c->onTouchEnd.Add(
            [ref] {
                if (ref) ref->GetChild("n11")->setVisible(false);
            },
            guard);
        _weaponComs.push_back(ref);
        ++index;
    }
    // Runs after the loop because it reads _weaponComs.
    SetWeapenSelectCtr(0);
    v.GetChild("n5")->onClick.Add([this] { Close(); }, guard);
    v.GetChild("n24")->onClick.Add([this] { Close(); }, guard);
    v.GetChild("n17")->onClick.Add([this] { EnterGame(); }, guard);
    v.GetChild("n18")->onClick.Add([this] { EnterGame(); }, guard);  // no advertisement here
}

void LevelTCView::SetWeapenSelectCtr(int index) {
    if (index == _selectWpIndx) return;
    // At -1 nothing is marked yet, so there is no old card to reset. Going from card 0 to 2 resets
    // 0, stores 2 and marks 2; a click on the marked card changes nothing.
    if (_selectWpIndx != -1)
        _weaponComs[static_cast<std::size_t>(_selectWpIndx)]->GetController("c1")->setSelectedIndex(
            kNotChosen);
    _selectWpIndx = index;
    ui::GComponent& chosen = *_weaponComs[static_cast<std::size_t>(index)];
    engine::Log(">>>> newWeapon name :" + chosen.name);
    chosen.GetController("c1")->setSelectedIndex(kChosen);
}

void LevelTCView::OnClickWeapon(int index) {
    engine::Log(">>> OnClickWeapon index:" + std::to_string(index));
    SetWeapenSelectCtr(index);
}

void LevelTCView::EnterGame() {
    UIManager& screens = UIManager::getInstance();
    // The popup can be up without these two, so each is closed only if open.
    for (const char* screen : {"ChapterView", "LevelsView"}) screens.closeIfOpen(screen);
    screens.closeUI(className());
    EventUtil::SendMessage(EventNamePath::SelectLevelToFight);
}

void LevelTCView::Close() {
    UIManager::getInstance().closeUI(className());
}
