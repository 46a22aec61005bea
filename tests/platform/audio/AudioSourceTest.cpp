/*
 * Drives one audio source through its calls and reads the outcome from the null device instead of
 * listening. The fixture makes a speaker object with a source, the tests mostly feed it silent
 * clips, and the device's records tell what was started (history), what still sounds (playing,
 * findPlaying) and what was cut off (stopped). Where a length or a change of state matters, the
 * test steps the engine by frames or seconds before it looks again.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/base/Error.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "support/EngineFixture.h"

namespace audio {
namespace {

class AudioSourceTest : public testsupport::EngineTest {
protected:
    AudioSourceTest() {
        openAudioDevice(true);
        object = engine::GameObject::Create("Speaker");
        source = object->addComponent<AudioSource>();
        frames(1);
    }

    // A silent clip of the given length, so tests do not wait for the synthesiser.
    static std::shared_ptr<const AudioClip> clip(const char* name, double seconds) {
        // The length is cut to whole frames before it is doubled for the two channels, so the
        // sample count is even: 0.5 s gives 22050 frames and 44100 zero samples.
        return std::make_shared<AudioClip>(
            name, std::string("Audio/Effect/") + name,
            std::vector<int16_t>(static_cast<size_t>(seconds * 44100) * 2));
    }
    // Relies on the null device being the current one, which the first test asserts.
    NullAudioDevice& device() { return *NullAudioDevice::current(); }

    engine::GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, TheDeviceOfAHeadlessRunIsTheNullDevice) {
    ASSERT_NE(NullAudioDevice::current(), nullptr);
    EXPECT_STREQ(audioDevice().kind(), "null");
}

TEST_F(AudioSourceTest, PlayAndStopAreRecordedWithVolumeAndLoop) {
    source->setClip(clip("bgm", 30));
    source->loop = true;
    source->setVolume(0.4f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(device().history().size(), 1u);
    const PlayRecord& r = device().history()[0];
    EXPECT_EQ(r.clip, "bgm");
    EXPECT_FLOAT_EQ(r.volume, 0.4f);
    EXPECT_TRUE(r.loop);
    EXPECT_FALSE(r.oneShot);
    ASSERT_NE(device().findPlaying("bgm"), nullptr);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device().findPlaying("bgm"), nullptr);
    EXPECT_EQ(device().stopped(), std::vector<std::string>{"bgm"});
}

TEST_F(AudioSourceTest, PlayRestartsTheClipInsteadOfLayeringIt) {
    source->setClip(clip("bgm", 30));
    source->Play();
    source->Play();
    // History counts starts, so it holds both; the second start replaced the first sound, so one
    // is left playing.
    EXPECT_EQ(device().history().size(), 2u);
    EXPECT_EQ(device().playing().size(), 1u);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAtTheSourceVolume) {
    source->setClip(clip("loop", 30));
    source->loop = true;
    source->setVolume(0.5f);
    source->Play();
    source->PlayOneShot(clip("305", 0.3));
    seconds(0.05f);  // one clip started twice at once would be one sound
    source->PlayOneShot(clip("305", 0.3), 0.5f);
    auto now = device().playing();
    // The looping clip comes first, then the one-shots in the order they began. Their volume is
    // the source's times their own: 0.5 * 1 for the first, 0.5 * 0.5 = 0.25 for the second.
    ASSERT_EQ(now.size(), 3u);
    EXPECT_EQ(now[1].clip, "305");
    EXPECT_TRUE(now[1].oneShot);
    EXPECT_FLOAT_EQ(now[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(now[2].volume, 0.25f);

    // Without a clip of its own the source reports nothing playing, whatever one-shots sound.
    source->Stop();
    source->PlayOneShot(clip("305", 0.3));
    EXPECT_FALSE(source->isPlaying());
    // The earlier one-shots had run about 0.05 of their 0.3 seconds, so a count of one means Stop
    // silenced them together with the clip.
    EXPECT_EQ(device().playing().size(), 1u);
}

TEST_F(AudioSourceTest, VolumeChangesReachWhatPlaysAndAreClamped) {
    source->setClip(clip("bgm", 30));
    source->Play();
    source->PlayOneShot(clip("305", 0.3), 0.5f);
    // A row gives the volume set, then what the clip and the one-shot should have. The one-shot
    // keeps its own factor of 0.5 on top of the clamped value: 1.5 becomes 1.0, and so 0.5 for the
    // one-shot.
    struct Case {
        float set, clip, oneShot;
    } cases[] = {{0.4f, 0.4f, 0.2f}, {1.5f, 1.0f, 0.5f}, {-1.0f, 0.0f, 0.0f}};
    // No time passes in this loop, so the 0.3 second one-shot is still there for findPlaying.
    for (const Case& c : cases) {
        source->setVolume(c.set);
        EXPECT_FLOAT_EQ(source->volume(), c.clip);
        EXPECT_FLOAT_EQ(device().findPlaying("bgm")->volume, c.clip) << c.set;
        EXPECT_FLOAT_EQ(device().findPlaying("305")->volume, c.oneShot) << c.set;
    }
}

TEST_F(AudioSourceTest, AMissingClipPlaysNothing) {
    // A path without file or recipe loads as null, so the source is handed no clip at all.
    source->setClip(ClipCache::Load("Audio/Effect/does_not_exist"));
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(device().history().empty());
}

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthUnlessItLoops) {
    source->setClip(clip("short", 0.5));
    source->Play();
    source->PlayOneShot(clip("305", 0.2));
    // At 0.3 s the 0.2 s one-shot is over and the 0.5 s clip is not; the next step, to 0.6 s,
    // passes the clip's end too.
    seconds(0.3f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(device().findPlaying("305"), nullptr);
    seconds(0.3f);
    EXPECT_FALSE(source->isPlaying());

    source->loop = true;
    source->Play();
    // Four times the clip's length, so only looping can keep it playing.
    seconds(2.0f);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, SoundKeepsPlayingWhileTheGameIsPaused) {
    source->setClip(clip("short", 0.5));
    source->Play();
    engine_.setTimeScale(0);
    // Game time stands still here, yet the 0.5 s clip runs out: sound does not follow the time
    // scale.
    seconds(0.6f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, AnInactiveOrDisabledSourceIsSilent) {
    source->setClip(clip("bgm", 30));
    source->loop = true;
    source->Play();
    object->SetActive(false);
    frames(1);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    source->PlayOneShot(clip("305", 0.3));
    // The one entry is the Play from before the object went inactive; neither later call reached
    // the device.
    EXPECT_EQ(device().history().size(), 1u);

    // The object is active again, so the disabled source alone has to keep the next Play silent.
    object->SetActive(true);
    source->setEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheSourceComesOn) {
    source->setClip(clip("bgm", 30));
    source->playOnAwake = true;
    // The source was already on when the flag was set, so it must go off and on again to meet the
    // moment the flag acts on.
    object->SetActive(false);
    frames(1);
    EXPECT_TRUE(device().history().empty());
    object->SetActive(true);
    frames(1);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSound) {
    source->setClip(clip("bgm", 30));
    source->loop = true;
    source->Play();
    engine::GameObject::Destroy(object);
    frames(1);
    // A looping clip does not run out by itself, so the silence comes from the destruction.
    EXPECT_TRUE(device().playing().empty());
}

TEST_F(AudioSourceTest, TemplateFieldsConfigureTheSource) {
    auto fields = json::parse(
        R"({"clip": "Audio/Effect/click", "loop": true, "volume": 0.4, "playOnAwake": true})",
        "test");
    json::RecordReader reader(fields, "Speaker/AudioSource");
    source->configure(reader);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "click");
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    EXPECT_TRUE(source->playOnAwake);

    auto wrong = json::parse(R"({"volume": "loud"})", "test");
    json::RecordReader bad(wrong, "Speaker/AudioSource");
    // Caught by hand because the message matters too: it has to name the offending field.
    try {
        source->configure(bad);
        ADD_FAILURE() << "a text volume was accepted";
    } catch (const engine::Error& e) {
        EXPECT_NE(std::string(e.what()).find("volume"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace audio
