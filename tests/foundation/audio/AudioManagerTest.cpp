/*
 * Drives the audio manager on a headless engine with a device that records sounds instead of
 * playing them. A volume shows up in three places that must agree: the static musicVolume and
 * soundVolume, the three sources, and the pair "[music,sound]" stored under SettingVolume. Tests
 * build the manager with makeManager, change volumes or play clips, then compare the sources, the
 * device's records and the stored text. restart() shows which values outlast a run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/audio/AudioManager.h"
#include "foundation/save/SaveFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/WavBytes.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "support/EngineFixture.h"

namespace {

using audio::AudioSource;
using audio::NullAudioDevice;
using testsupport::LogCapture;

// A headless engine whose assets hold short clip files (so no music is synthesised), a fresh
// settings store, and the menu scene's audio object: "AudioManager" with its three sources.
class AudioManagerTest : public testsupport::SaveTest {
protected:
    AudioManagerTest() : engine_(testsupport::engineConfig(assets.path().string())) {
        namespace fs = std::filesystem;
        fs::create_directories(assets.path() / "Resources/Audio/BGM");
        fs::create_directories(assets.path() / "Resources/Audio/Effect");
        // These four are the only clips in the assets, so any other name, such as "no_such_music",
        // stands for a missing file.
        for (const char* clip : {"BGM/bgm", "BGM/bgm1", "Effect/305", "Effect/300"})
            assets.write(std::string("Resources/Audio/") + clip + ".wav",
                         testsupport::wavBytes(44100, 2, 44100));
        audio::openAudioDevice(true);
        // The volumes are static and would otherwise carry over from the test that ran before.
        AudioManager::musicVolume = 1;
        AudioManager::soundVolume = 1;
    }

    engine::Ref<AudioManager> makeManager(const char* fields = "{}") {
        auto* root = engine::GameObject::Create("AudioManager");
        // The manager tells its sources apart by these child names: music, single effects and
        // looping effects.
        for (const char* child : {"BGM", "Soundeffect", "Soundloop"})
            engine::GameObject::Create(child, root)->addComponent<AudioSource>();
        root->SetActive(false);  // fields first, as a scene file sets them, then wake up
        auto* manager = root->addComponent<AudioManager>();
        auto description = json::parse(fields, "test");
        json::RecordReader reader(description, "AudioManager");
        manager->configure(reader);
        root->SetActive(true);
        // The reference is taken before the frame runs. A manager that finds another one in place
        // destroys itself, and the reference then reads as empty where a plain pointer would
        // dangle.
        engine::Ref<AudioManager> ref(manager);
        engine_.runFrame(testsupport::kFrame);
        return ref;
    }
    NullAudioDevice& device() { return *NullAudioDevice::current(); }
    std::string savedVolumes() { return prefs().GetString("SettingVolume"); }

    // Declared before engine_, because the engine's configuration is built from this folder's
    // path; the engine is also destroyed before the folder.
    testsupport::TempFolder assets;
    engine::Engine engine_;
};

TEST_F(AudioManagerTest, FindsItsSourcesAndSurvivesSceneLoads) {
    auto m = makeManager();
    EXPECT_EQ(AudioManager::Instance(), m.get());
    ASSERT_TRUE(m->BgmSource && m->SoundSource && m->SoundLoopSource);
    EXPECT_EQ(m->BgmSource->gameObject().name(), "BGM");
    EXPECT_EQ(m->SoundSource->gameObject().name(), "Soundeffect");
    EXPECT_EQ(m->SoundLoopSource->gameObject().name(), "Soundloop");
    // makeManager adds plain sources, so the looping, the silence on waking and the survival of
    // scene loads are what the manager itself set up.
    EXPECT_TRUE(m->BgmSource->loop);
    EXPECT_FALSE(m->SoundSource->playOnAwake);
    EXPECT_TRUE(m->gameObject().dontDestroyOnLoad());
}

TEST_F(AudioManagerTest, ACopyInAReloadedMenuSceneRemovesItself) {
    auto first = makeManager();
    auto copy = makeManager();
    EXPECT_FALSE(copy);
    EXPECT_EQ(AudioManager::Instance(), first.get());
}

TEST_F(AudioManagerTest, FirstUseOnAFreshInstallSavesFullVolumes) {
    auto m = makeManager();
    // The result is the pair of music and sound volume. With nothing stored, the call saves the
    // full values as well as returning them.
    EXPECT_EQ(m->InitBgmSound(), (std::vector<float>{1, 1}));
    EXPECT_EQ(savedVolumes(), "[1,1]");
    restart();  // saved at once, not only in memory
    EXPECT_EQ(savedVolumes(), "[1,1]");
}

TEST_F(AudioManagerTest, FreshInstallUsesTheScenesFullScaleVolumes) {
    auto m = makeManager(R"({"musicvolumemaxvalue": 1, "soundvolumemaxvalue": 0})");
    // The scene's maximum fields stand in for a stored pair. The two values differ to show that
    // music and sound are not swapped, and both effect sources follow the sound value.
    EXPECT_EQ(m->InitBgmSound(), (std::vector<float>{1, 0}));
    EXPECT_EQ(savedVolumes(), "[1,0]");
    EXPECT_FLOAT_EQ(m->SoundSource->volume(), 0);
    EXPECT_FLOAT_EQ(m->SoundLoopSource->volume(), 0);
}

TEST_F(AudioManagerTest, StoredVolumesAreAppliedToTheSources) {
    prefs().SetString("SettingVolume", "[0.3,0.6]");
    auto m = makeManager();
    EXPECT_EQ(m->InitBgmSound(), (std::vector<float>{0.3f, 0.6f}));
    EXPECT_FLOAT_EQ(m->BgmSource->volume(), 0.3f);
    EXPECT_FLOAT_EQ(m->SoundSource->volume(), 0.6f);
    EXPECT_FLOAT_EQ(m->SoundLoopSource->volume(), 0.6f);
    EXPECT_FLOAT_EQ(AudioManager::musicVolume, 0.3f);
    EXPECT_FLOAT_EQ(AudioManager::soundVolume, 0.6f);
}

TEST_F(AudioManagerTest, TheVolumesSavedLastRunAreInForceBeforeAnyScreenAsksForThem) {
    // A fresh install keeps the scene's volumes and saves nothing at start-up.
    {
        auto fresh = makeManager();
        EXPECT_FALSE(prefs().HasKey("SettingVolume"));
        EXPECT_FLOAT_EQ(fresh->BgmSource->volume(), 1);
        fresh->setBgmvolume(0);
        fresh->setEffectvolume(0.5f);
        // The first manager must be gone, and the frame lets its removal finish; otherwise the
        // second one would take itself for a copy and remove itself.
        engine::GameObject::Destroy(&fresh->gameObject());
        engine_.runFrame(testsupport::kFrame);
    }
    restart();
    // A new process would start with its own statics. Left at 0 and 0.5, they would let the checks
    // below pass even if nothing were loaded.
    AudioManager::musicVolume = 1;
    AudioManager::soundVolume = 1;
    auto m = makeManager();
    // InitBgmSound is not called here: waking the manager is enough to load the stored pair.
    EXPECT_FLOAT_EQ(AudioManager::musicVolume, 0);
    EXPECT_FLOAT_EQ(AudioManager::soundVolume, 0.5f);
    m->playbgm("bgm");
    m->playeffect("305");
    ASSERT_NE(device().findPlaying("bgm"), nullptr);
    EXPECT_FLOAT_EQ(device().findPlaying("bgm")->volume, 0);
    EXPECT_FLOAT_EQ(device().findPlaying("305")->volume, 0.5f);
    EXPECT_FLOAT_EQ(m->SoundLoopSource->volume(), 0.5f);
}

TEST_F(AudioManagerTest, TheMusicSliderAt40SavesAndPlaysMusicAt04) {
    auto m = makeManager();
    m->playbgm("bgm");
    m->InitBgmSound();
    m->setBgmvolume(40 / 100.0f);
    EXPECT_EQ(savedVolumes(), "[0.4,1]");
    ASSERT_NE(device().findPlaying("bgm"), nullptr);
    // The music was started at full volume before the slider moved, so the change has to reach a
    // clip that is already playing.
    EXPECT_FLOAT_EQ(device().findPlaying("bgm")->volume, 0.4f);

    m->setEffectvolume(25 / 100.0f);
    EXPECT_EQ(savedVolumes(), "[0.4,0.25]");
    // Moving the effect slider leaves the music alone, and the saved pair keeps its first number.
    EXPECT_FLOAT_EQ(device().findPlaying("bgm")->volume, 0.4f);
    m->playeffect("305");
    EXPECT_FLOAT_EQ(device().findPlaying("305")->volume, 0.25f);
    EXPECT_FLOAT_EQ(m->SoundLoopSource->volume(), 0.25f);
}

TEST_F(AudioManagerTest, PlayingMusicIsNeverReplacedUntilStopped) {
    auto m = makeManager();
    m->playbgm("bgm");
    m->playbgm("bgm1");
    // The second request is dropped, not queued: "bgm" stays the only sound until stopbgm, after
    // which "bgm1" has to be asked for again.
    ASSERT_EQ(device().playing().size(), 1u);
    EXPECT_EQ(device().playing()[0].clip, "bgm");
    EXPECT_TRUE(device().playing()[0].loop);

    m->stopbgm();
    m->stopbgm();  // nothing plays: nothing to stop
    EXPECT_EQ(device().stopped(), std::vector<std::string>{"bgm"});
    m->playbgm("bgm1");
    EXPECT_NE(device().findPlaying("bgm1"), nullptr);
}

TEST_F(AudioManagerTest, EffectsPlayOnceOverEachOther) {
    auto m = makeManager();
    m->playeffect("305");
    for (int i = 0; i < 3; ++i)
        engine_.runFrame(testsupport::kFrame);  // one clip started twice
                                                // at once is one sound
    m->playeffect("305");
    m->playeffect("300");
    auto now = device().playing();
    // The frames in between keep the two starts of "305" apart, so they count as two sounds beside
    // "300". The shared source keeps only the last clip as its own, while the earlier ones play
    // on.
    ASSERT_EQ(now.size(), 3u);
    for (const auto& r : now) {
        EXPECT_TRUE(r.oneShot);
        EXPECT_FALSE(r.loop);
    }
    EXPECT_EQ(m->SoundSource->clip()->name(), "300");
}

TEST_F(AudioManagerTest, AMissingClipPlaysNothing) {
    auto m = makeManager();
    m->playbgm("no_such_music");
    m->playeffect("999");
    // The history also holds sounds that have ended, so nothing was started even for a moment.
    EXPECT_TRUE(device().history().empty());
    EXPECT_FALSE(m->BgmSource->isPlaying());
}

TEST_F(AudioManagerTest, AnUnusableStoredValueIsReportedAndLeavesTheSourcesAlone) {
    struct Case {
        const char* stored;
        const char* reason;
    } cases[] = {
        {"not json", "SettingVolume: expected 2 volumes, found 0"},
        {"[0.5]", "SettingVolume: expected 2 volumes, found 1"},
        {"{\"music\":0.5}", "SettingVolume: expected 2 volumes, found 0"},
        {"[0.5,\"loud\"]", "SettingVolume: expected 2 volumes, found 0"},
        {nullptr, "SettingVolume: expected 2 volumes, found 0"},  // an int slot under the key
    };
    auto m = makeManager();
    // Volumes other than the default of 1 show that the call returns the ones in force and does
    // not fall back to full volume.
    m->setBgmvolume(0.7f);
    m->setEffectvolume(0.2f);
    for (const Case& c : cases) {
        if (c.stored)
            prefs().SetString("SettingVolume", c.stored);
        else
            prefs().SetInt("SettingVolume", 1);
        // A new capture for each case keeps the message of an earlier one from satisfying the
        // check. Only a list of numbers is counted: "[0.5]" is found as 1, but "[0.5,\"loud\"]" as
        // 0.
        LogCapture log;
        EXPECT_EQ(m->InitBgmSound(), (std::vector<float>{0.7f, 0.2f}))
            << (c.stored ? c.stored : "int");
        EXPECT_TRUE(log.contains(std::string("初始化音量值失败：") + c.reason))
            << (c.stored ? c.stored : "int");
        EXPECT_FLOAT_EQ(m->BgmSource->volume(), 0.7f);
        EXPECT_FLOAT_EQ(m->SoundSource->volume(), 0.2f);
    }
    // Moving a slider then writes a good pair again.
    m->setBgmvolume(0.5f);
    // The second number is the sound volume in force, 0.2, since the stored value is still the
    // unusable one.
    EXPECT_EQ(savedVolumes(), "[0.5,0.2]");
}

}  // namespace
