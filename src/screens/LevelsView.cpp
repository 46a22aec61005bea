/*
 * Shows the map of levels in a scrollable area, with arrows to move it and a way back. Start sets
 * the map's size, numbers the level items and opens only the first, whose click closes the chapter
 * and level screens and sends the event that starts the fight.
 */
#include "screens/LevelsView.h"

#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "platform/base/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/ScrollPane.h"
#include "screens/UIManager.h"

namespace {
constexpr float kMapWidth = 2500;
constexpr float kMapHeight = 1000;
constexpr float kButtonSteps = 20;  // scroll steps of one press of an arrow
constexpr int kOpenPage = 1;
}  // namespace

void LevelsView::Start() {
    ui::GComponent& v = *view;
    _map = v.GetChild("n4")->asCom();
    _scrollPane = _map->scrollPane();
    // Gives the pane a fixed content size to scroll over. A map without a scroll pane is accepted:
    // the arrows then do nothing.
    if (_scrollPane) _scrollPane->setContentSize(kMapWidth, kMapHeight);

    auto guard = engine::OwnerGuard::of(this);
    v.GetChild("n3")->onClick.Add([this] { OnClickBack(); }, guard);
    v.GetChild("n1")->onClick.Add([this] { OnClickLeftBtn(); }, guard);
    v.GetChild("n2")->onClick.Add([this] { OnClickRightBtn(); }, guard);

    _levelItems.clear();
    for (int k = 1; k <= kLevels; ++k) {
        ui::GComponent* item = _map->GetChild("level" + std::to_string(k))->asCom();
        // Names count from 1 but data from 0, so "level1" carries 0.
        item->data = k - 1;
        _levelItems.emplace_back(item);
    }
    ui::GComponent& first = *_levelItems.front();
    first.GetController("c1")->setSelectedIndex(kOpenPage);
    // Only this item gets a click handler; the other levels do not react.
    first.onClick.Add([this] { OnClickLevel(); }, guard);
}

void LevelsView::OnClickLevel() {
    UIManager& screens = UIManager::getInstance();
    screens.closeUI("ChapterView");
    // This view is closed before the event goes out, and the send that follows uses none of its
    // members.
    screens.closeUI(className());
    EventUtil::SendMessage(EventNamePath::SelectLevelToFight);
}

void LevelsView::OnClickLeftBtn() {
    engine::Log("OnClickLeftBtn");
    if (_scrollPane) _scrollPane->ScrollLeft(kButtonSteps, true);
}

void LevelsView::OnClickRightBtn() {
    engine::Log("OnClickRightBtn");
    if (_scrollPane) _scrollPane->ScrollRight(kButtonSteps, true);
}

void LevelsView::OnClickBack() {
    UIManager::getInstance().closeUI(className());
    // Leaving the map sets game time back to normal speed, whatever it was before.
    engine::Time::setTimeScale(1);
}
