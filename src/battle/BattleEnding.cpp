/*
 * Stages the end of a battle: the first call to Settle starts a routine that slows time, flashes
 * the HUD, waits and opens the settlement. Without an active instance the screen opens directly.
 */
#include "battle/BattleEnding.h"

#include "platform/base/Error.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/json/Json.h"
#include "screens/FightView.h"
#include "screens/UIManager.h"

namespace {
constexpr const char* kSettlement = "SettlementView";
}

BattleEnding::~BattleEnding() {
    engine::LiveInstance<BattleEnding>::release(this);
}

void BattleEnding::Awake() {
    engine::LiveInstance<BattleEnding>::claim(this);
}

void BattleEnding::configure(json::RecordReader& fields) {
    fields("slowMotion", slowMotion);
    fields("seconds", seconds);
    // The negated range also rejects NaN, which fails both comparisons.
    if (!(slowMotion > 0 && slowMotion <= 1))
        throw engine::Error(fields.context() +
                            ": slowMotion: expected a number above 0, at most 1");
    // Under a second: the player waits for the settlement, not for the effect.
    if (!(seconds >= 0 && seconds < 1))
        throw engine::Error(fields.context() + ": seconds: expected 0 or more, under 1");
}

void BattleEnding::Settle(const Boxed& settlement) {
    BattleEnding* self = Instance();
    if (!self || !self->gameObject().activeInHierarchy()) {
        UIManager::getInstance().openUI(kSettlement, settlement);
        return;
    }
    if (self->ending_) return;
    self->ending_ = true;
    self->startRoutine(self->moment(settlement));
}

// Takes the data by value, since the routine outlives the caller's reference once it suspends.
engine::Routine BattleEnding::moment(Boxed settlement) {
    engine::Time::setTimeScale(slowMotion);
    if (FightView* hud = FightView::Instance()) hud->PlayEndFlash();
    // Real time, because the scale is already lowered: at 0.25, a scaled wait of 0.75 would last
    // three seconds.
    co_await engine::WaitForSecondsRealtime(seconds);
    UIManager::getInstance().openUI(kSettlement, settlement);
}
