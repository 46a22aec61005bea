#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/Filter.h"
#include "platform/audio/Oscillator.h"
#include "platform/audio/StereoBuffer.h"
#include "platform/audio/Tone.h"

namespace audio {

// How one trigger of a tone is played: when, how high (a ratio), how long the gate stays open
// (negative: the tone's own length), how loud, where and with which noise seed.
struct Voicing {
    double at = 0;
    float pitch = 1;
    float gate = -1;
    float gain = 1;
    float pan = 0;
    uint32_t seed = 1;
};

// One tone with its retriggers, made a stretch of samples at a time: a machine without threads
// makes a song between frames, and a long chord must not fill one frame. Each trigger keeps its
// oscillators, filter and place from one stretch to the next, and the triggers are made one
// after another, so the samples are the same however the stretches fall. The tone must outlive
// the rendering.
class ToneRendering {
public:
    ToneRendering(const Tone& tone, const Voicing& voicing);

    // Adds up to `frames` more samples to out; true once every trigger is made.
    bool render(int64_t frames, StereoBuffer& out);

private:
    struct Trigger {
        Trigger(const Tone& tone, double at, float pitch, float gate, float gain, float pan,
                uint32_t seed);
        // Adds samples [next, next + frames) of the trigger; true once it is done.
        bool render(int64_t frames, StereoBuffer& out);

        const Tone* tone;
        float gate;
        int64_t first, count, next = 0;
        int64_t glideFrames;
        float f, glideStep, detuneRatio, cutoffLog, gainL, gainR, driveNorm;
        bool sweepsFilter;
        Oscillator osc, osc2;
        Filter filter;
    };

    std::vector<Trigger> triggers_;
    std::size_t trigger_ = 0;  // the one being made
};

}  // namespace audio
