#pragma once

#include <cstdint>

#include "platform/audio/StereoBuffer.h"
#include "platform/audio/Tone.h"
#include "platform/audio/ToneRendering.h"

namespace audio {

// Adds one tone (with its retriggers) to the buffer, all at once.
void renderTone(const Tone& tone, const Voicing& voicing, StereoBuffer& out);

// Renders a whole effect, normalised so that its peak is the recipe's gain.
StereoBuffer renderEffect(const EffectRecipe& recipe, uint32_t seed);

// Linear up to a knee, then bends smoothly towards 1: loud mixes saturate instead of clipping.
float softClip(float x);

// A stable seed from a clip name, so each clip's noise is its own and the same every run.
uint32_t seedFromName(const char* name);

}  // namespace audio
