#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Limiter.h"

namespace audio {

class AudioClip;

// What keeps a crowd of sounds in check; a clip may ask for its own count and spacing
// (ClipPlayback).
struct MixRules {
    int voices = 32;        // sounding at once, in all
    int voicesPerClip = 4;  // of one clip at once
    // One-shots of one clip started closer than this are one sound: two copies begun on the
    // same sample only add up to the same sound twice as loud.
    float spacing = 0.03f;
    Limiter::Settings limiter;
};

// The game's own mixer, the same for the speaker and for an offline rendering: each voice reads
// its clip at its volume, the voices are summed in floats and the sum leaves through the master
// limiter as 16-bit stereo at kSampleRate, so no mix of the game clips.
//
// A clip at its count of voices (or the mix at its total) gives the new start the place of its
// oldest voice, which fades out in a few milliseconds; looping voices (music) are never taken
// for another clip. Volume changes glide over 10 ms. Not thread-safe: the device that pulls
// samples on another thread locks around it.
class Mixer {
public:
    explicit Mixer(const MixRules& rules = {});

    // 0 when the clip is null, or is a one-shot begun again sooner than its spacing, or every
    // voice is a loop.
    // A clip without samples (its length only) plays silence for its length.
    VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                 bool oneShot);
    void stop(VoiceId voice);
    void setVolume(VoiceId voice, float volume);  // clamped to 0..1
    bool isPlaying(VoiceId voice) const;
    int voicesSounding() const;

    // The next frames of the mix, interleaved stereo.
    void render(int16_t* out, int64_t frames);
    // Lets frames pass unheard: voices move on and end as they would have.
    void skip(int64_t frames);
    // Frames mixed or skipped since the mixer began.
    int64_t frame() const { return frame_; }

    const MixRules& rules() const { return rules_; }
    const Limiter& limiter() const { return limiter_; }
    Limiter& limiter() { return limiter_; }

private:
    struct Voice {
        VoiceId id;
        std::shared_ptr<const AudioClip> clip;
        int64_t started;   // the mix's frame at its start
        int64_t position;  // frames into the clip
        float volume;      // where the gain is going
        float gain;        // what it is now
        bool loop;
        bool ending;  // fading out after a stop or for a newer voice
    };

    // Frames of the mix from every voice into the float scratch, and voices that end.
    void mixVoices(float* out, int64_t frames);
    void advance(Voice& v, int64_t frames);
    static void end(Voice& v);
    static bool finished(const Voice& v);

    MixRules rules_;
    Limiter limiter_;
    std::vector<Voice> voices_;                           // oldest first
    std::unordered_map<std::string, int64_t> lastStart_;  // clip path -> frame of its last start
    std::vector<float> scratch_;
    VoiceId next_ = 1;
    int64_t frame_ = 0;
};

}  // namespace audio
