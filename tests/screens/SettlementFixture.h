#pragma once

#include <string>
#include <vector>

#include "arsenal/YaoGan.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/save/GameData.h"
#include "foundation/save/LocalDataName.h"
#include "foundation/save/LocalSave.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Joystick.h"
#include "platform/store/SettingsStore.h"
#include "screens/FightViewFixture.h"
#include "screens/ScreenClick.h"
#include "screens/SettingView.h"
#include "screens/SettlementView.h"

namespace settletest {

// The battle with its HUD, the on-screen joystick and its relay, the audio manager of the start
// scene and a profile with no gold in a settings file of a temporary folder.
class SettleTest : public hudtest::HudTest {
protected:
    SettleTest() : store_(folder_.file("prefs.json")) {
        store::SettingsStore::setCurrent(&store_);
        GameData::GetInstance().Gold(0);
        AudioManager::musicVolume = 1;
        AudioManager::soundVolume = 1;
        engine::GameObject* sound = engine::GameObject::Create("AudioManager");
        for (const char* child : {"BGM", "Soundeffect", "Soundloop"})
            engine::GameObject::Create(child, sound)->addComponent<audio::AudioSource>();
        audioManager = sound->addComponent<AudioManager>();
        audioManager->playbgm("bgm1");
        stick = engine::GameObject::Create("New Joystick")->addComponent<input::Joystick>();
        engine::GameObject::Create("YaoGan")->addComponent<YaoGan>();
        frames(1);
    }
    ~SettleTest() override {
        engine::Time::setTimeScale(1);
        store::SettingsStore::setCurrent(nullptr);
    }

    // The open screen of that class, or null.
    template <class T>
    T* screen(const std::string& name) const {
        return dynamic_cast<T*>(UIManager::getInstance().getUI(name));
    }
    // A click on the open screen's child by path; "" when it went through.
    std::string click(const std::string& screenName, const std::string& path) {
        return screentest::clickOnScreen(root, screenName, path);
    }
    std::vector<float> storedVolumes() const {
        return LocalSave::LoadData<std::vector<float>>(LocalDataName::SettingVolume);
    }
    int storedGold() const { return LocalSave::LoadData<int32_t>(LocalDataName::PlayerGold); }
    static bool poolsEmpty() { return PoolManager::getInstance().poolDic.empty(); }

    testsupport::TempFolder folder_;
    store::SettingsStore store_;
    AudioManager* audioManager = nullptr;
    input::Joystick* stick = nullptr;
};

}  // namespace settletest
