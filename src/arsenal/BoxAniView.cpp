/*
 * Stops game time, plays the opening with touch switched off and, when it ends, opens the reward
 * view, releases the box lock and closes itself.
 */
#include "arsenal/BoxAniView.h"

#include "arsenal/TreasureBox.h"
#include "arsenal/YaoGan.h"
#include "battle/GameController.h"
#include "platform/engine/OwnerGuard.h"
#include "platform/engine/Time.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/Transition.h"
#include "screens/UIManager.h"

void BoxAniView::ClassAwake() {
    canremovepackage = false;
    engine::Time::setTimeScale(0);
}

void BoxAniView::ConfigUI() {
    if (YaoGan::Instance()) YaoGan::Instance()->UIStopYaogan();
    view->setTouchable(false);
    // The transition's callback can come after this object is gone, so the guard is asked before
    // any member is used.
    engine::OwnerGuard guard = engine::OwnerGuard::of(this);
    view->GetTransition("t0")->Play([this, guard] {
        if (guard.alive()) opened();
    });
}

void BoxAniView::opened() {
    // The reward screen opens above this one before it goes, so no frame shows the battle.
    TreasureBox::OpenRewardView();
    if (GameController* game = GameController::Instance()) game->releaseTreasureBoxLock();
    UIManager::getInstance().closeUI("BoxAniView");
}
