/*
 * Feeds clips of one constant level through the limiter, the mixer and the headless device, then
 * compares the samples that come out with numbers worked out by hand. In the mixer tests time
 * moves only when render or skip is called, so plays with no such call between them start on the
 * same frame. The headless tests let the engine's clock drive the device instead. A play that is
 * refused returns id 0. Output comes later than input by the limiter's latency, which the exact
 * sample checks allow for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/MixLevels.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/Tone.h"
#include "support/EngineFixture.h"

namespace audio {
namespace {

// A clip holding one level on both sides, so that what the mixer does to it is plain to see.
std::shared_ptr<const AudioClip> level(const std::string& name, int16_t value, double seconds,
                                       ClipPlayback playback = {}) {
    std::vector<int16_t> pcm(static_cast<size_t>(seconds * kSampleRate) * 2, value);
    auto clip = std::make_shared<AudioClip>(name, "Audio/Effect/" + name, std::move(pcm));
    clip->setPlayback(playback);
    return clip;
}

// The buffer is sized in samples, two per frame, while the mixer is asked for frames. Each call
// also moves the mixer's time on by that much.
std::vector<int16_t> render(Mixer& mixer, double seconds) {
    std::vector<int16_t> out(static_cast<size_t>(seconds * kSampleRate) * 2);
    mixer.render(out.data(), static_cast<int64_t>(out.size() / 2));
    return out;
}

int peakOf(const std::vector<int16_t>& s) {
    int p = 0;
    // Widened to int first, so that -32768 counts as 32768, which an int16 cannot hold.
    for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

// The largest jump from one frame to the next on the left side: a click shows as a big one.
int largestStep(const std::vector<int16_t>& s) {
    int step = 0;
    // Left and right are interleaved, so i - 2 is the left sample one frame earlier.
    for (size_t i = 2; i < s.size(); i += 2)
        step = std::max(step, std::abs(static_cast<int>(s[i]) - s[i - 2]));
    return step;
}

TEST(Limiter, NothingLeavesAboveTheCeilingAndQuietSoundPassesUnchanged) {
    struct Case {
        const char* name;
        float amplitude;  // of a 220 Hz square
        int spikeEvery;   // frames between single-sample spikes of 10, 0 for none
    } cases[] = {
        {"quiet", 0.5f, 0},
        {"three times too loud", 3.0f, 0},
        {"quiet with spikes", 0.3f, 997},
    };
    for (const Case& c : cases) {
        Limiter limiter(Limiter::Settings{}, kSampleRate);
        const int frames = kSampleRate / 2;
        std::vector<float> in(static_cast<size_t>(frames) * 2);
        for (int i = 0; i < frames; ++i) {
            float s = (i / 100) % 2 ? c.amplitude : -c.amplitude;
            // 997 is not a multiple of the square's 100-frame half period, so the spikes land at
            // different points of the wave.
            if (c.spikeEvery && i % c.spikeEvery == 0) s = 10;
            in[static_cast<size_t>(i) * 2] = in[static_cast<size_t>(i) * 2 + 1] = s;
        }
        // The limiter works in place, so the input is kept to compare the quiet case against.
        std::vector<float> out = in;
        limiter.process(out.data(), frames);
        const float ceiling = limiter.settings().ceiling;
        float peak = 0;
        for (float s : out) peak = std::max(peak, std::abs(s));
        EXPECT_LE(peak, ceiling) << c.name;
        EXPECT_FLOAT_EQ(limiter.meter().peakOut, peak) << c.name;
        // The loud case must also stay close to the ceiling, or silence would pass. The spiked
        // case gets neither extra check, because its quiet parts are rightly turned down around
        // each spike.
        if (c.amplitude > ceiling) {
            EXPECT_GT(peak, 0.95f * ceiling) << c.name << ": turned down more than needed";
        } else if (!c.spikeEvery) {
            // Untouched, only later by the look-ahead.
            for (int i = limiter.latency(); i < frames; ++i)
                ASSERT_EQ(out[static_cast<size_t>(i) * 2],
                          in[static_cast<size_t>(i - limiter.latency()) * 2])
                    << c.name << " frame " << i;
            EXPECT_EQ(limiter.meter().framesLimited, 0) << c.name;
        }
    }
}

TEST(Limiter, TheGainComesBackAfterALoudMoment) {
    Limiter limiter(Limiter::Settings{.release = 0.1f}, kSampleRate);
    std::vector<float> burst(static_cast<size_t>(kSampleRate) * 2, 0.4f);
    // kSampleRate / 50 is 20 ms of frames, times 2 for both sides.
    std::fill(burst.begin(), burst.begin() + kSampleRate / 50 * 2, 2.0f);  // 20 ms too loud
    limiter.process(burst.data(), kSampleRate);
    // Half of 2.0 is still full scale, so the gain has to fall below 0.5 to bring the burst under
    // it.
    EXPECT_LT(limiter.meter().minGain, 0.5f);
    // Half a second after the burst the steady 0.4 is back at full level.
    EXPECT_NEAR(burst[static_cast<size_t>(kSampleRate / 2) * 2], 0.4f, 0.004f);
    // By the end of the second, almost ten release times after the burst, the tolerance is forty
    // times tighter.
    EXPECT_NEAR(burst.back(), 0.4f, 1e-4f);
}

TEST(Mixer, ACrowdOfLoudVoicesNeverReachesFullScale) {
    Mixer mixer;
    // Each shot is a clip of its own, so neither the limit per clip nor the spacing between starts
    // holds any back.
    for (int i = 0; i < 24; ++i)
        mixer.play(level("shot" + std::to_string(i), 30000, 1), 1, false, true);
    auto out = render(mixer, 0.5);
    EXPECT_LE(peakOf(out),
              static_cast<int>(std::lround(mixer.limiter().settings().ceiling * 32767.0f)));
    // One voice adds 30000 / 32768, about 0.92, so a peak above 20 needs at least 22 voices summed
    // before the limiter. This proves that the crowd really was loud.
    EXPECT_GT(mixer.limiter().meter().peakIn, 20.0f);
}

TEST(Mixer, AClipPlaysAtMostItsCountOfVoicesAndTheNewestWins) {
    struct Case {
        ClipPlayback own;
        int sounding;
    } cases[] = {{{}, MixRules{}.voicesPerClip}, {{.voices = 2}, 2}, {{.voices = 1}, 1}};
    // An empty playback takes the mixer's own voicesPerClip, and a count set on the clip replaces
    // it. The six starts span about 0.3 s of a 2 s clip, so a voice that is gone was displaced and
    // had not run out.
    for (const Case& c : cases) {
        Mixer mixer;
        auto clip = level("hit", 1000, 2, c.own);
        std::vector<VoiceId> voices;
        for (int i = 0; i < 6; ++i) {
            voices.push_back(mixer.play(clip, 1, false, true));
            ASSERT_NE(voices.back(), 0);
            // Moves past the mixer's 30 ms spacing, or the next start would be refused.
            render(mixer, 0.05);
        }
        EXPECT_EQ(mixer.voicesSounding(), c.sounding) << c.own.voices;
        EXPECT_TRUE(mixer.isPlaying(voices.back()));
        EXPECT_FALSE(mixer.isPlaying(voices.front()));
    }
}

TEST(Mixer, OneShotsOfAClipCloserThanItsSpacingAreOneSound) {
    Mixer mixer;
    auto shot = level("305", 1000, 1);
    auto hit = level("hit", 1000, 1, {.spacing = 0.1f});
    auto song = level("bgm", 1000, 5);
    EXPECT_NE(mixer.play(shot, 1, false, true), 0);
    EXPECT_EQ(mixer.play(shot, 1, false, true), 0);  // the same sample: refused
    EXPECT_NE(mixer.play(hit, 1, false, true), 0);
    // Looping plays are exempt from the spacing rule, so music can be stopped and started again on
    // the same frame.
    VoiceId music = mixer.play(song, 1, true, false);
    mixer.stop(music);
    EXPECT_NE(mixer.play(song, 1, true, false), 0);  // a restart, not a copy

    render(mixer, 0.05);
    EXPECT_NE(mixer.play(shot, 1, false, true), 0);  // past the mixer's 30 ms
    EXPECT_EQ(mixer.play(hit, 1, false, true), 0);   // within its own 100 ms
    // 0.11 s have now passed since the hit that sounded, but only 0.06 s since the refused one.
    // The next play succeeds only if a refusal does not restart the 0.1 s wait.
    render(mixer, 0.06);
    EXPECT_NE(mixer.play(hit, 1, false, true), 0);
}

TEST(Mixer, MusicKeepsItsVoiceThroughAFloodOfEffects) {
    Mixer mixer(MixRules{.voices = 4});
    VoiceId music = mixer.play(level("bgm", 1000, 5), 1, true, false);
    VoiceId last = 0;
    for (int i = 0; i < 10; ++i)
        last = mixer.play(level(std::to_string(i), 1000, 1), 1, false, true);
    EXPECT_TRUE(mixer.isPlaying(music));
    EXPECT_TRUE(mixer.isPlaying(last));
    // The four voices are the music and the three newest effects.
    EXPECT_EQ(mixer.voicesSounding(), 4);

    // When loops hold every voice there is nothing an effect may displace, so the effect is
    // refused.
    Mixer loops(MixRules{.voices = 2});
    loops.play(level("a", 1000, 5), 1, true, false);
    loops.play(level("b", 1000, 5), 1, true, false);
    EXPECT_EQ(loops.play(level("shot", 1000, 1), 1, false, true), 0);
}

TEST(Mixer, StopsAndVolumeChangesGlideInsteadOfClicking) {
    Mixer mixer;
    VoiceId v = mixer.play(level("hum", 16000, 2), 1, true, false);
    auto before = render(mixer, 0.1);
    mixer.setVolume(v, 0.5f);
    auto lowered = render(mixer, 0.1);
    mixer.stop(v);
    // A stopped voice counts as not playing at once, although its fade is still to be rendered.
    EXPECT_FALSE(mixer.isPlaying(v));
    auto after = render(mixer, 0.1);

    EXPECT_EQ(before.back(), 16000);
    EXPECT_EQ(lowered.back(), 8000);
    EXPECT_EQ(after.back(), 0);
    // Both changes cover 8000 levels, from 16000 to 8000 and from 8000 to 0. A hard cut would be
    // one step of 8000; steps below 100 spread it over more than 80 frames.
    for (const auto* part : {&lowered, &after}) EXPECT_LT(largestStep(*part), 100);
    EXPECT_EQ(mixer.voicesSounding(), 0);
}

TEST(Mixer, VoicesEndAfterTheirClipWhetherHeardOrSkipped) {
    // Skipping time must leave the voices and the frame counter just as rendering it does.
    for (bool heard : {true, false}) {
        Mixer mixer;
        VoiceId shot = mixer.play(level("305", 1000, 0.2), 1, false, true);
        // A clip that has only a length still holds its voice for that half second, though it has
        // no samples to mix.
        VoiceId silent = mixer.play(
            std::make_shared<AudioClip>("ogg", "Audio/BGM/ogg", int64_t{kSampleRate / 2}), 1, false,
            true);  // its length only
        // At 0.3 s this clip is shorter than the 0.55 s of the two passes, so it is still playing
        // at the end only because it loops.
        VoiceId music = mixer.play(level("bgm", 1000, 0.3), 1, true, false);
        auto pass = [&](double s) {
            if (heard)
                render(mixer, s);
            else
                mixer.skip(static_cast<int64_t>(s * kSampleRate));
        };
        pass(0.25);
        EXPECT_FALSE(mixer.isPlaying(shot)) << heard;
        EXPECT_TRUE(mixer.isPlaying(silent)) << heard;
        pass(0.3);
        EXPECT_FALSE(mixer.isPlaying(silent)) << heard;
        EXPECT_TRUE(mixer.isPlaying(music)) << heard;
        // Each pass cuts its own time down to whole frames, so the expected total is cut twice as
        // well, not once for 0.55 s.
        EXPECT_EQ(mixer.frame(), static_cast<int64_t>(0.25 * kSampleRate) +
                                     static_cast<int64_t>(0.3 * kSampleRate));
    }
}

class HeadlessMix : public testsupport::EngineTest {};

TEST_F(HeadlessMix, ACaptureIsTheMixOnTheEnginesClock) {
    NullAudioDevice& device = static_cast<NullAudioDevice&>(openAudioDevice(true));
    seconds(0.5f);  // before the capture: not kept
    device.startCapture();
    device.play(level("305", 10000, 0.1), 0.5f, false, true);
    seconds(0.2f);
    const auto& mix = device.captured();
    ASSERT_EQ(mix.size() / 2, static_cast<size_t>(std::llround(0.2 * kSampleRate)));
    const int latency = device.mixer().limiter().latency();
    // The clip's 10000 at volume 0.5 gives 5000. The index skips the limiter's delay and ten
    // frames more to stay clear of the edge; the next check does the same just after the clip's
    // 0.1 s end.
    EXPECT_EQ(mix[static_cast<size_t>(latency + 10) * 2], 5000);
    EXPECT_EQ(mix[static_cast<size_t>(latency + kSampleRate / 10 + 10) * 2], 0);
}

// A capture of a whole battle keeps only the levels; they are those of the samples it would
// have kept, across the blocks it renders them in, and the limiter's meter starts with it.
TEST_F(HeadlessMix, ACaptureThatKeepsLevelsMeasuresWhatWouldHaveBeenKept) {
    // Filled by the pass that keeps samples, which has to run first, and compared with by the pass
    // that keeps levels.
    MixLevels kept;
    for (auto keep : {NullAudioDevice::Keep::Samples, NullAudioDevice::Keep::Levels}) {
        NullAudioDevice& device = static_cast<NullAudioDevice&>(openAudioDevice(true));
        device.startCapture();
        // Two loud clips at once: the limiter turns them down by far more than 1 dB.
        device.play(level("loud", 32000, 0.3), 1.0f, false, true);
        device.play(level("louder", 32000, 0.3), 1.0f, false, true);
        seconds(1.5f);  // and its gain is back to 1 long before the quiet ones
        // The limiter must have worked here, or the meter's zero after the next startCapture would
        // prove nothing.
        ASSERT_GT(device.mixer().limiter().meter().framesLimited, 0);
        device.startCapture(keep);
        EXPECT_EQ(device.mixer().limiter().meter().frames, 0);
        // Overlapping starts of a quiet clip, over more than one of the device's blocks.
        for (int i = 0; i < 5; ++i) {
            // Each clip lasts 0.1 s and a new one starts every 0.05 s, so two overlap at most. The
            // loudest pair is the last, 12000 + 15000 = 27000.
            device.play(level(std::to_string(i), static_cast<int16_t>(3000 * (i + 1)), 0.1), 0.8f,
                        false, true);
            seconds(0.05f);
        }
        seconds(0.1f);
        const MixLevels& levels = device.capturedLevels();
        if (keep == NullAudioDevice::Keep::Samples) {
            // Measures the whole capture in one go, while the device adds up its levels as it
            // renders.
            kept.add(device.captured().data(), device.captured().size());
            EXPECT_EQ(levels.samples(), kept.samples());
        } else {
            EXPECT_TRUE(device.captured().empty());
            EXPECT_EQ(levels.samples(), kept.samples());
            // Peak and rms are compared exactly, so splitting the sound into blocks may not change
            // even the rounding.
            EXPECT_EQ(levels.peak(), kept.peak());
            EXPECT_EQ(levels.rms(), kept.rms());
        }
        // Five steps of 0.05 s and the last 0.1 s make 0.35 s, times 2 for both sides.
        EXPECT_EQ(levels.samples(), std::llround(0.35 * kSampleRate) * 2);
        EXPECT_EQ(levels.fullScale(), 0);
        // Five clips at 0.8 of 3000 to 15000, two at a time at most: 0.8 x 27000 at the loudest.
        EXPECT_NEAR(levels.peak(), 0.8 * 27000 / 32768.0, 2e-3);
        // The loudest moment is about 0.66 of full scale, which the limiter leaves alone, so the
        // peak above is the plain sum of the clips.
        EXPECT_EQ(device.mixer().limiter().meter().framesLimited, 0);
    }
}

}  // namespace
}  // namespace audio
