#pragma once

#include <vector>

#include "platform/audio/Filter.h"
#include "platform/audio/Oscillator.h"

namespace audio {

constexpr int kSampleRate = 44100;

// Attack, decay and release in seconds; sustain is a level (0..1) held while the gate is open.
struct Envelope {
    float attack = 0.002f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float release = 0.05f;

    // Level at t seconds after the trigger for a gate that closes at `gate` seconds.
    float level(float t, float gate) const;
};

// One layer of a sound: an oscillator shaped by an envelope, swept in pitch and filter, placed
// at `start` seconds. Recipe files name the members as the fields are named here.
struct Tone {
    Wave wave = Wave::Sine;
    float from = 440;     // Hz at the start (for noise: the rate of new levels, 0 = white)
    float to = 0;         // Hz the pitch glides to; 0 keeps `from`
    float glide = 0;      // seconds the glide takes; 0 = the whole gate
    float start = 0;      // seconds after the trigger
    float length = 0.1f;  // gate length in seconds (notes of a song use their own length)
    Envelope env{};
    float gain = 1;
    float pan = 0;      // -1 left .. 1 right
    float duty = 0.5f;  // square: share of the period spent high
    float detune = 0;   // cents of a second, detuned oscillator (0: none)
    float vibratoHz = 0;
    float vibratoCents = 0;
    Filter::Kind filter = Filter::Kind::None;
    float cutoff = 2000;  // Hz at the start
    float cutoffTo = 0;   // Hz at the end of the gate; 0 keeps `cutoff`
    float q = 0.707f;
    float drive = 0;  // > 0: soft saturation of the layer
    // Echo-like retriggers: each one `every` seconds later, quieter and pitched by a ratio.
    int repeats = 0;
    float every = 0.1f;
    float repeatGain = 0.6f;
    float repeatPitch = 1;

    // Seconds from the trigger until the last retrigger has died away, for a given gate.
    float end(float gate) const;
    float end() const { return end(length); }
};

// A one-shot sound: layers mixed, normalised to `gain` at the peak.
struct EffectRecipe {
    std::vector<Tone> tones;
    float gain = 0.7f;
    // How often it may sound (AudioClip::Playback): 0 and -1 leave it to the mixer.
    int voices = 0;
    float spacing = -1;

    float length() const;
};

}  // namespace audio
