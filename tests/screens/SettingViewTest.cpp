/*
 * Drives the settings page over a running battle with simulated clicks and taps, and checks what
 * it does to the time scale, the joystick, the sound, the save data and the HUD. Most tests enter
 * through pause(), which opens it from the HUD as page 0 and stops time; one opens it with a
 * payload of 1, as page 1, which leaves time alone. Tests that close and reopen the page fetch its
 * pointer again instead of keeping the old one.
 */
#include <gtest/gtest.h>

#include "enemies/EnemyBase.h"
#include "foundation/config/EnemyConfig.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "foundation/pools/PoolManager.h"
#include "foundation/save/DisplaySwitches.h"
#include "foundation/save/LocalDataName.h"
#include "foundation/save/LocalSave.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GSlider.h"
#include "screens/SettlementFixture.h"

namespace {

using settletest::SettleTest;

class SettingTest : public SettleTest {
protected:
    // A click that fails is only recorded here and the test goes on, so callers check the returned
    // pointer before they use it.
    SettingView* pause() {
        EXPECT_EQ(ui::UIDriver::click(root, at("n44")), std::nullopt);
        return screen<SettingView>("SettingView");
    }
    // A tap on the slider at that share of its track.
    void slide(ui::GSlider& slider, float share) {
        // A share of 0.4 on a slider 200 wide is the point 80 from its left edge, at half its
        // height. The ASSERT below leaves only this helper; the calling test continues after a
        // failed tap.
        engine::Vec2 point = slider.LocalToRoot({slider.width() * share, slider.height() / 2});
        ASSERT_TRUE(ui::UIDriver::tap(root, point));
    }
};

TEST_F(SettingTest, PauseStopsTheJoystickAndResumeRestoresTimeAndJoystick) {
    SettingView* settings = pause();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->view->GetController("c1")->selectedIndex(), 0);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(stick->controlEnabled());
    int clock = hud->timervalue;
    // Longer than the 1.1 seconds that are enough to move the clock after resuming, so an
    // unchanged value shows that it stood still.
    seconds(1.5f);
    EXPECT_EQ(hud->timervalue, clock);  // frozen while the settings are open

    EXPECT_EQ(click("SettingView", "n5"), "");
    EXPECT_EQ(UIManager::getInstance().getUI("SettingView"), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(stick->controlEnabled());
    seconds(1.1f);
    EXPECT_GT(hud->timervalue, clock);
}

TEST_F(SettingTest, EachSliderMoveIsAppliedAndStoredAtOnce) {
    SettingView* settings = pause();
    ASSERT_NE(settings, nullptr);
    slide(*settings->MusicSlider, 0.4f);
    EXPECT_FLOAT_EQ(AudioManager::musicVolume, 0.4f);
    EXPECT_FLOAT_EQ(audioManager->BgmSource->volume(), 0.4f);
    // The stored pair is music first, then effects. Moving one slider must keep the other's value,
    // here the 1.0 the effects still have.
    EXPECT_EQ(storedVolumes(), (std::vector<float>{0.4f, 1.0f}));

    slide(*settings->SoundSlider, 0.25f);
    EXPECT_FLOAT_EQ(audioManager->SoundSource->volume(), 0.25f);
    EXPECT_EQ(storedVolumes(), (std::vector<float>{0.4f, 0.25f}));

    // Opened again, the sliders show what was stored.
    EXPECT_EQ(click("SettingView", "n5"), "");
    settings = pause();
    ASSERT_NE(settings, nullptr);
    // Sliders run to 100 while volumes are stored as shares of one, so 0.4 comes back as 40; the
    // tolerance covers float rounding.
    EXPECT_NEAR(settings->MusicSlider->value(), 40, 1e-4);
    EXPECT_NEAR(settings->SoundSlider->value(), 25, 1e-4);
}

TEST_F(SettingTest, EveryButtonIsHeardAtTheEffectVolumeAndNothingElseIs) {
    audioManager->setEffectvolume(0.3f);
    audio::NullAudioDevice& device = *audio::NullAudioDevice::current();
    // Cleared before the first click, so sounds the battle has already played don't count.
    device.clearHistory();
    ASSERT_NE(pause(), nullptr);  // the HUD's button
    seconds(0.1f);
    ASSERT_TRUE(ui::UIDriver::tap(root, {667, 40}));  // the bare backdrop of the settings
    seconds(0.1f);
    EXPECT_EQ(click("SettingView", "n5"), "");
    std::vector<float> clicks;
    // Other sounds land in the same history, so only the button clip is picked out. Two are
    // expected, from the HUD's button and from "n5"; a third would mean the backdrop clicked too.
    for (const audio::PlayRecord& r : device.history())
        if (r.clip == AudioManager::kButtonClick) clicks.push_back(r.volume);
    EXPECT_EQ(clicks, (std::vector<float>{0.3f, 0.3f}));
}

TEST_F(SettingTest, TheDisplaySwitchesAreStoredAtOnceAndShownAsStored) {
    SettingView* settings = pause();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->DamageTextSwitch->selected());  // all on for a new profile
    EXPECT_TRUE(settings->HitFlashSwitch->selected());
    EXPECT_TRUE(settings->ScreenShakeSwitch->selected());
    EXPECT_EQ(click("SettingView", "damageswitch"), "");
    EXPECT_FALSE(DisplaySwitches::DamageText());
    EXPECT_EQ(LocalSave::LoadData<int32_t>(LocalDataName::SettingDamageText), 0);
    EXPECT_TRUE(DisplaySwitches::HitFlash());
    EXPECT_EQ(click("SettingView", "flashswitch"), "");
    // Asked of the render world and not of the switch, to show that the choice has reached the
    // drawing side.
    EXPECT_FALSE(engine::RenderWorld::current().hitFlash());
    EXPECT_EQ(LocalSave::LoadData<int32_t>(LocalDataName::SettingHitFlash), 0);
    EXPECT_EQ(click("SettingView", "shakeswitch"), "");
    EXPECT_FALSE(DisplaySwitches::ScreenShake());
    EXPECT_EQ(LocalSave::LoadData<int32_t>(LocalDataName::SettingScreenShake), 0);

    EXPECT_EQ(click("SettingView", "n5"), "");
    settings = pause();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->DamageTextSwitch->selected());
    EXPECT_FALSE(settings->HitFlashSwitch->selected());
    EXPECT_FALSE(settings->ScreenShakeSwitch->selected());
    // Damage numbers still come and go, unseen.
    EXPECT_EQ(click("SettingView", "n5"), "");
    // The hit still makes its number, which is only hidden: the list must not be empty, and its
    // newest entry must be invisible.
    EventUtil::SendMessage(EventNamePath::EnemyHurtDamageTextShow, EnemyHit{12, engine::Vec3()});
    ASSERT_FALSE(hud->damageNumbers()->numbers().empty());
    EXPECT_FALSE(hud->damageNumbers()->numbers().back().com->visible());
    // Turned back on by hand, because the switches are reached through static calls and this test
    // itself begins by expecting all three on.
    DisplaySwitches::DamageText(true);
    DisplaySwitches::HitFlash(true);
    DisplaySwitches::ScreenShake(true);
}

// The pause's language choice reaches every open screen at once: its own texts, the battle's
// under it and the boss's name there; the choice is stored and marked.
TEST_F(SettingTest, TheLanguageChangesAtOnceOnThePauseAndOnTheBattleUnderIt) {
    // Placed 6 units beyond the scene width and given no speed, so the boss is there to be named
    // on the HUD but doesn't walk into the fight.
    engine::GameObject* boss = game->spawner.spawnEnemyAt("3001", {game->scenewidth + 6, 0});
    boss->getComponent<EnemyBase>()->nowspeed = 0;
    frames(1);
    // Read before any switch of language, as the name to compare with once Chinese is chosen
    // again.
    const std::string chinese = EnemyConfig::getInstance().GetData("3001").Name;
    ASSERT_EQ(text("bossname"), chinese);
    SettingView* settings = pause();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->ChineseBtn->selected());
    EXPECT_EQ(click("SettingView", "langen"), "");
    // The same page object is read as before the click: the texts must change in place, without
    // closing and reopening it.
    EXPECT_EQ(settings->view->GetChild("title")->text(), "Paused");
    EXPECT_EQ(settings->BackGamebtn->text(), "Resume");
    EXPECT_EQ(text("bossname"), "Lich Lord");
    EXPECT_EQ(text("bossbanner/title"), "Boss Incoming");
    EXPECT_TRUE(settings->EnglishBtn->selected());
    EXPECT_FALSE(settings->ChineseBtn->selected());
    EXPECT_EQ(LocalSave::LoadData<std::string>(LocalDataName::SettingLanguage), "en");

    EXPECT_EQ(click("SettingView", "langzh"), "");
    EXPECT_EQ(settings->view->GetChild("title")->text(), "游戏暂停");
    EXPECT_EQ(text("bossname"), chinese);
    EXPECT_EQ(LocalSave::LoadData<std::string>(LocalDataName::SettingLanguage), "zh");
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the battle stays paused";
}

TEST_F(SettingTest, StoredVolumesAboveOneShowAsAFullSlider) {
    // Saved before the page opens, since it takes its slider positions from the store. The 1.5
    // would be 150 and must stop at 100, while 0.3 shows as 30 as usual.
    LocalSave::SaveData(LocalDataName::SettingVolume, std::vector<float>{1.5f, 0.3f}, true);
    SettingView* settings = pause();
    ASSERT_NE(settings, nullptr);
    EXPECT_DOUBLE_EQ(settings->MusicSlider->value(), 100);
    EXPECT_NEAR(settings->SoundSlider->value(), 30, 1e-4);
}

TEST_F(SettingTest, FromTheMenuItIsPageOneAndLeavesTimeAndJoystickAlone) {
    // Neither 0 nor 1, so both a pause on opening and a reset to normal speed on closing would
    // show up.
    engine::Time::setTimeScale(0.5f);  // whatever the caller runs at stays
    UIManager::getInstance().openUI("SettingView", Boxed(1));
    SettingView* settings = screen<SettingView>("SettingView");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->view->GetController("c1")->selectedIndex(), 1);
    EXPECT_TRUE(stick->controlEnabled());
    EXPECT_FALSE(settings->BackMenubtn->internalVisible());

    EXPECT_EQ(click("SettingView", "n5"), "");
    EXPECT_EQ(UIManager::getInstance().getUI("SettingView"), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_NE(UIManager::getInstance().getUI("FightView"), nullptr);
}

TEST_F(SettingTest, CancellingTheConfirmationKeepsTheSettingsOpen) {
    ASSERT_NE(pause(), nullptr);
    EXPECT_EQ(click("SettingView", "n13"), "");
    // The open confirmation covers the page, so a second click on the same button is stopped by
    // its "bg" and can't ask twice. The expected text is the reason the click helper returns.
    EXPECT_EQ(click("SettingView", "n13"),
              "'SZJM_Component_window/n13' does not receive the click: "
              "'SZJM_Component_window/SZJM_Component_qrfh/bg' is on top");
    EXPECT_EQ(click("SettingView", "SZJM_Component_qrfh/n4"), "");
    // Cancelling must take the confirmation out of the view, not just hide it, so the search finds
    // nothing.
    EXPECT_EQ(ui::UIDriver::find(*screen<SettingView>("SettingView")->view, "SZJM_Component_qrfh"),
              nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(click("SettingView", "n13"), "");  // and it can be asked again
    EXPECT_NE(screen<SettingView>("SettingView")->confirm.get(), nullptr);
}

TEST_F(SettingTest, TheConfirmedReturnLeavesTheBattleWithoutGold) {
    // Gold picked up in the battle, so that the zeros below prove it was dropped and not that
    // there was none.
    game->TotalGetGold(250);
    ASSERT_NE(pause(), nullptr);
    EXPECT_EQ(click("SettingView", "n13"), "");
    // This "n5" is the confirmation's own button, not the page's "n5" that resumes the battle.
    EXPECT_EQ(click("SettingView", "SZJM_Component_qrfh/n5"), "");

    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(UIManager::getInstance().getUI("SettingView"), nullptr);
    EXPECT_EQ(UIManager::getInstance().getUI("FightView"), nullptr);
    EXPECT_TRUE(poolsEmpty());
    EXPECT_FALSE(audioManager->BgmSource->isPlaying());
    EXPECT_EQ(GameData::GetInstance().Gold(), 0);
    EXPECT_EQ(storedGold(), 0);
    // The change of scene is only requested at this point and happens in the next frame, so the
    // checks above see the state the click itself left.
    EXPECT_TRUE(engine_.sceneLoadPending());
    frames(1);
    EXPECT_EQ(engine_.sceneName(), "GamePrepareScene");
    // Checked again after the load, in case the gold were paid out on the way into the next scene.
    EXPECT_EQ(storedGold(), 0);
}

}  // namespace
