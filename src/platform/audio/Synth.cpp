/*
 * Renders tones and effects in one go by giving ToneRendering an unlimited frame budget, and
 * supplies the soft clipping curve and name hash.
 */
#include "platform/audio/Synth.h"

#include <cmath>
#include <cstdint>

#include "platform/base/PortableMath.h"

namespace audio {
namespace {

using engine::portable::tanh;

}  // namespace

void renderTone(const Tone& tone, const Voicing& v, StereoBuffer& out) {
    ToneRendering(tone, v).render(INT64_MAX, out);
}

StereoBuffer renderEffect(const EffectRecipe& recipe, uint32_t seed) {
    auto frames = static_cast<int64_t>(std::ceil(recipe.length() * kSampleRate));
    StereoBuffer out(frames, false);
    uint32_t layer = 0;
    // Layers count from 1: the first tone gets seed + 104729, the second seed + 209458.
    for (const Tone& tone : recipe.tones)
        renderTone(tone, Voicing{.seed = seed + 104729u * ++layer}, out);
    float peak = out.peak();
    // A silent effect has peak 0 and is left as it is, which avoids the division.
    if (peak > 0) out.scale(recipe.gain / peak);
    return out;
}

float softClip(float x) {
    constexpr float knee = 0.7f;
    float a = std::abs(x);
    if (a <= knee) return x;
    // The curve meets the straight part at the knee, where tanh(0) is 0; an input of 1.0 gives
    // about 0.93.
    float bent = knee + (1.0f - knee) * tanh((a - knee) / (1.0f - knee));
    return x < 0 ? -bent : bent;
}

uint32_t seedFromName(const char* name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (const char* p = name; *p; ++p) {
        h ^= static_cast<unsigned char>(*p);
        h *= 16777619u;
    }
    return h ? h : 1u;
}

}  // namespace audio
