#pragma once

#include <cstdint>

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

// Adds one tone (with its retriggers) to the buffer.
void renderTone(const Tone& tone, const Voicing& voicing, StereoBuffer& out);

// Renders a whole effect, normalised so that its peak is the recipe's gain.
StereoBuffer renderEffect(const EffectRecipe& recipe, uint32_t seed);

// Linear up to a knee, then bends smoothly towards 1: loud mixes saturate instead of clipping.
float softClip(float x);

// A stable seed from a clip name, so each clip's noise is its own and the same every run.
uint32_t seedFromName(const char* name);

}  // namespace audio
