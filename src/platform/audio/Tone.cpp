/*
 * Works out how loud a layer is at a given moment and how long a sound lasts, using arithmetic on
 * the fields alone, with no state kept.
 */
#include "platform/audio/Tone.h"

#include <algorithm>

namespace audio {
namespace {

float held(const Envelope& e, float t) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) {
        float x = 1.0f - t / e.decay;
        return e.sustain + (1.0f - e.sustain) * x * x;
    }
    return e.sustain;
}

}  // namespace

float Envelope::level(float t, float gate) const {
    if (t < 0) return 0;
    if (t < gate) return held(*this, t);
    float r = t - gate;
    if (r >= release) return 0;
    float x = 1.0f - r / release;
    // The fade starts from the level reached at the gate's end, so a gate closing mid-attack makes
    // no jump.
    return held(*this, gate) * x * x;
}

float Tone::end(float gate) const {
    return start + static_cast<float>(std::max(repeats, 0)) * every + gate + env.release;
}

float EffectRecipe::length() const {
    float longest = 0;
    for (const Tone& t : tones) longest = std::max(longest, t.end());
    return longest;
}

}  // namespace audio
