/*
 * Takes a box in the field from the character's touch to the opening screen, and decides which
 * reward screen follows. A touch disarms the box and starts a delayed routine, which pauses time,
 * takes the controller's box lock, opens "BoxAniView" and returns the box to its pool.
 * OpenRewardView is static and needs no box, so it can run after the box has been recycled.
 */
#include "arsenal/TreasureBox.h"

#include "arsenal/PlayerControl.h"
#include "arsenal/WeaponInventory.h"
#include "battle/GameController.h"
#include "foundation/events/Boxed.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "foundation/pools/PoolManager.h"
#include "foundation/pools/PoolType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "screens/UIManager.h"

namespace {
constexpr int kWeaponSlots = WeaponInventory::kWeaponSlots;
}

// A box comes back from the pool still disarmed by its last touch; without this call it could not
// be collected again.
void TreasureBox::Init() {
    canpickup = true;
}

void TreasureBox::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().compareTag("Player") || !canpickup) return;
    // Cleared before the delay starts, so a second touch during the wait does not start a second
    // opening.
    canpickup = false;
    startRoutine(pickUp(engine::Random::Range(0.1f, 0.5f)));
}

engine::Routine TreasureBox::pickUp(float delay) {
    co_await engine::WaitForSeconds(delay);
    GameController* game = GameController::Instance();
    // Touched just before the battle's last blow: the settlement comes, not the box.
    if (game && game->battleEnded()) co_return;
    engine::Time::setTimeScale(0);
    // Another box opening in this frame keeps the lock: this one stays, never collectable.
    if (!game || !game->takeTreasureBoxLock()) co_return;
    UIManager::getInstance().openUI("BoxAniView");
    EventUtil::SendMessage(EventNamePath::PickUpTreasureBoxUpdate,
                           engine::ObjectRef(&gameObject()));
    PoolManager::getInstance().RecyclePoolObj(std::string(RewardPoolName::TreasureBox),
                                              &gameObject());
}

// With no character the count stays at 0, which leads to "TreasureView".
void TreasureBox::OpenRewardView() {
    PlayerControl* control = PlayerControl::Instance();
    int owned = 0;
    int super = 0;
    bool composable = false;
    if (control)
        for (const auto& [id, weapon] : control->GetNowWeapon().inOrder()) {
            ++owned;
            if (weapon->issuperweapon) {
                ++super;
            } else if (weapon->isblessingfull && weapon->ispeijianfull &&
                       control->HasSuperWeapon(id)) {
                // Leaving the loop here cuts the two counts short, which does no harm: a
                // composable weapon decides the route alone.
                composable = true;
                break;
            }
        }
    // The level-up offer is reached only with full slots, at least one weapon that is not super,
    // and nothing to compose.
    if (composable || owned < kWeaponSlots || super > kWeaponSlots - 1)
        UIManager::getInstance().openUI("TreasureView");
    else
        UIManager::getInstance().openUI("LevelUpView", Boxed(1));
}
