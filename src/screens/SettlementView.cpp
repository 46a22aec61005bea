/*
 * Ends a battle in two stages: time stops as the screen wakes, and ConfigUI then shows the result
 * handed over in `data`. A button press leads to TakeReward, which closes the screen, restarts
 * time, banks the gold and hands over to Backgamestart. That last step is static and uses no
 * settlement data, so SettingView can leave a battle through it without any reward.
 */
#include "screens/SettlementView.h"

#include <string>
#include <vector>

#include "arsenal/YaoGan.h"
#include "battle/BattleSounds.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/pools/PoolManager.h"
#include "foundation/save/GameData.h"
#include "platform/base/Error.h"
#include "platform/base/HeldInt.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "screens/FightView.h"
#include "screens/UIManager.h"

namespace {

constexpr const char* kStartScene = "GamePrepareScene";

}  // namespace

void SettlementView::ClassAwake() {
    engine::Time::setTimeScale(0);
}

void SettlementView::ConfigUI() {
    if (YaoGan::Instance()) YaoGan::Instance()->UIStopYaogan();

    ui::GComponent& v = *view;
    Closebtn = v.GetChild("n7");
    CancelBtn = v.GetChild("n15");
    DoubleRewardBtn = v.GetChild("n14");
    lifetimetext = v.GetChild("n11");
    defeatnumtext = v.GetChild("n12");
    getgoldtext = v.GetChild("n13");
    DoubleRewardBtn->setVisible(false);

    const std::vector<Boxed>& result = data.asArray();
    // Checked before the values are indexed below; the order is fixed and all four are read as
    // integers.
    if (result.size() != 4)
        throw engine::Error("SettlementView: expected [page, seconds, kills, gold], found " +
                            std::to_string(result.size()) + " values");
    int page = result[0].asInt();
    nowtimevalue = result[1].asInt();
    nowdefeatnum = result[2].asInt();
    nowgetgold = result[3].asInt();
    v.GetController("c1")->setSelectedIndex(page);
    // The battle's music gives way to the result's own phrase.
    if (AudioManager* audio = AudioManager::Instance()) audio->stopbgm();
    // Played after the music is stopped. Page 0 gives the victory phrase, and any other page the
    // defeat phrase.
    BattleSounds::play(page == 0 ? BattleSounds::kVictory : BattleSounds::kDefeat);

    lifetimetext->setText(FightView::clockText(nowtimevalue));
    defeatnumtext->setText(std::to_string(nowdefeatnum));
    getgoldtext->setText(std::to_string(nowgetgold));

    auto guard = engine::OwnerGuard::of(this);
    Closebtn->onClick.Add([this] { TakeReward(1); }, guard);
    CancelBtn->onClick.Add([this] { TakeReward(1); }, guard);
    DoubleRewardBtn->onClick.Add([this] { TakeReward(2); }, guard);
}

void SettlementView::TakeReward(int times) {
    if (taken_) return;
    taken_ = true;
    // Copied before closeUI, so the sum below does not depend on this screen's fields once it has
    // closed.
    int32_t gold = nowgetgold;
    UIManager::getInstance().closeUI(className());
    engine::Time::setTimeScale(1);
    // For example, a profile holding 2147483600 that gains 100 ends at 2147483647 instead of
    // wrapping to a negative total.
    GameData& profile = GameData::GetInstance();
    // The profile holds at most the largest 32-bit total; more gold is kept at it.
    profile.Gold(engine::addHeld(profile.Gold(), engine::multiplyHeld(times, gold)));
    // Comes after the gold is stored, because the main menu reads the total once, while it sets
    // itself up.
    Backgamestart();
}

// Reached with different screens open: from TakeReward the settlement is already closed, and from
// the settings there may never have been one. Hence closeIfOpen for each, and a null check on the
// audio manager.
void SettlementView::Backgamestart() {
    UIManager::getInstance().closeIfOpen("FightView");
    if (AudioManager* audio = AudioManager::Instance()) audio->stopbgm();
    PoolManager::ClearPoolData();
    UIManager::getInstance().closeIfOpen("SettlementView");
    UIManager::getInstance().closeIfOpen("SettingView");
    // The engine completes the load at the start of a frame; the start-up of that scene opens
    // the main menu.
    engine::SceneManager::LoadSceneAsync(kStartScene);
}
