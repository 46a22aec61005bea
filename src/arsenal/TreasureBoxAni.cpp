#include "arsenal/TreasureBoxAni.h"

#include "arsenal/TreasureBox.h"
#include "battle/GameController.h"
#include "platform/engine/GameObject.h"

void TreasureBoxAni::TreasureBoxAniEnd() {
    TreasureBox::OpenRewardView();
    // Without this a later box would pause the battle with no screen open.
    if (GameController* game = GameController::Instance()) game->releaseTreasureBoxLock();
    engine::GameObject::Destroy(&gameObject());
}
