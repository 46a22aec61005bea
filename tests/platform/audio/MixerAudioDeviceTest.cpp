/*
 * Plays clips through the SDL2_mixer device on a driver that needs no sound hardware, and checks
 * what happens when no driver opens. The driver is chosen through an environment variable, which
 * has to be set before openAudioDevice is called. The fixture keeps a plain pointer to the device
 * that call returns, and the tests use it directly or through an AudioSource. Voices are known by
 * their ids, where 0 means that nothing was started.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudioDevice.h"
#include "platform/audio/Tone.h"
#include "platform/base/Error.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace audio {
namespace {

// The real SDL2_mixer output on SDL's dummy driver: it mixes, but nothing reaches a speaker.
class MixerDevice : public testsupport::EngineTest {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The cast gives null when a different kind of device came back, so a machine without a
        // working SDL2_mixer skips these tests and does not fail them.
        device = dynamic_cast<MixerAudioDevice*>(&openAudioDevice(false));
        if (!device) GTEST_SKIP() << "SDL2_mixer could not open the dummy output";
    }
    static std::shared_ptr<const AudioClip> tone(const char* name, double seconds) {
        // Samples are interleaved left and right, hence twice the frames. The sign flips every 100
        // samples, which is 50 frames, so the wave repeats every 100 frames.
        std::vector<int16_t> pcm(static_cast<size_t>(seconds * kSampleRate) * 2);
        for (size_t i = 0; i < pcm.size(); ++i)
            pcm[i] = static_cast<int16_t>((i / 100) % 2 ? 3000 : -3000);
        return std::make_shared<AudioClip>(name, name, std::move(pcm));
    }

    MixerAudioDevice* device = nullptr;
};

TEST_F(MixerDevice, VoicesPlayStopAndTakeVolumes) {
    EXPECT_STREQ(audioDevice().kind(), "sdl_mixer");
    auto music = tone("bgm", 5);
    VoiceId v = device->play(music, 0.4f, true, false);
    ASSERT_NE(v, 0);
    EXPECT_TRUE(device->isPlaying(v));
    device->setVolume(v, 0.8f);
    device->stop(v);
    EXPECT_FALSE(device->isPlaying(v));
    // A null clip is refused with id 0 and does not crash.
    EXPECT_EQ(device->play(nullptr, 1, false, true), 0);
}

TEST_F(MixerDevice, AFloodOfEffectsNeverTakesTheMusicsVoice) {
    VoiceId music = device->play(tone("bgm", 5), 1, true, false);
    std::vector<std::shared_ptr<const AudioClip>> effects;
    // Each effect has its own name and lasts 2 seconds, so the flood is 40 different clips that
    // overlap, not repeats of one clip.
    for (int i = 0; i < 40; ++i) effects.push_back(tone(("effect" + std::to_string(i)).c_str(), 2));
    VoiceId last = 0;
    for (const auto& e : effects) last = device->play(e, 1, false, true);
    EXPECT_TRUE(device->isPlaying(music));
    // With every voice busy the newest effect still sounds, in the place of the oldest.
    EXPECT_TRUE(device->isPlaying(last));
}

TEST_F(MixerDevice, SourcesPlayThroughIt) {
    auto* object = engine::GameObject::Create("BGM");
    auto* source = object->addComponent<AudioSource>();
    frames(1);
    source->setClip(tone("bgm", 5));
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerDevice, OggFilesAreDecodedToClipSamples) {
    std::ifstream in(std::string(SURVIVOR_SOURCE_DIR) +
                         "/tests/platform/audio/data/tone_22050hz_half_second.ogg",
                     std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    auto clip = device->decodeCompressed(bytes, "tone", "Audio/BGM/tone", "tone.ogg");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->hasSamples());
    // The file's name gives its rate as 22050 Hz. Half a second must still be half a second once
    // the samples are at the clip's rate, so frames taken over without resampling would show here
    // as a wrong length.
    EXPECT_NEAR(clip->length(), 0.5, 0.01);
    // Bytes that cannot be decoded throw; they do not return a null clip.
    EXPECT_THROW(device->decodeCompressed("not ogg", "x", "x", "x.ogg"), engine::Error);
}

class NoSoundDevice : public testsupport::EngineTest {};

TEST_F(NoSoundDevice, AWindowedRunWithoutSoundGoesOnSilentlyAndSaysSo) {
    SDL_setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    // The capture has to exist before the device is opened, since the message is logged during
    // that call.
    testsupport::LogCapture log;
    AudioDevice& device = openAudioDevice(false);
    // The variable belongs to the whole process, so it goes back to the dummy driver before any
    // check can fail.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_STREQ(device.kind(), "null");
    EXPECT_TRUE(log.contains("the game runs without sound"));
}

}  // namespace
}  // namespace audio
