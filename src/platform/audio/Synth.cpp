#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/PortableMath.h"

namespace audio {
namespace {

using engine::portable::cos;
using engine::portable::exp;
using engine::portable::exp2;
using engine::portable::log;
using engine::portable::sin;
using engine::portable::tanh;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr int kFilterUpdate = 32;  // samples between cutoff updates of a sweep

// A rational tanh (Pade), close enough for saturation and far cheaper per sample.
float fastTanh(float x) {
    x = std::clamp(x, -3.0f, 3.0f);
    float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

void renderTrigger(const Tone& tone, double at, float pitch, float gate, float gain, float pan,
                   uint32_t seed, StereoBuffer& out) {
    const float sr = static_cast<float>(kSampleRate);
    const int64_t first = static_cast<int64_t>(std::llround(at * sr));
    const int64_t count = static_cast<int64_t>(std::ceil((gate + tone.env.release) * sr));
    if (count <= 0 || gain == 0) return;

    const float f0 = std::max(tone.from * pitch, 0.0f);
    const float f1 = tone.to > 0 ? tone.to * pitch : f0;
    const float glideTime = tone.glide > 0 ? tone.glide : std::max(gate, 1e-3f);
    const int64_t glideFrames = static_cast<int64_t>(glideTime * sr);
    const float glideStep = (f0 > 0 && f1 > 0 && glideFrames > 0)
                                ? exp(log(f1 / f0) / static_cast<float>(glideFrames))
                                : 1.0f;
    const float detuneRatio = exp2(tone.detune / 1200.0f);

    const bool sweepsFilter = tone.filter != Filter::Kind::None && tone.cutoffTo > 0;
    const float cutoffEnd = sweepsFilter ? tone.cutoffTo : tone.cutoff;
    const float cutoffLog = log(cutoffEnd / tone.cutoff);

    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    const float gainL = cos(angle) * std::numbers::sqrt2_v<float> * gain;
    const float gainR = sin(angle) * std::numbers::sqrt2_v<float> * gain;
    const float driveNorm = tone.drive > 0 ? 1.0f / fastTanh(1.0f + tone.drive) : 1.0f;

    Oscillator osc(tone.wave, tone.duty, seed, sr);
    Oscillator osc2(tone.wave, tone.duty, seed * 2654435761u + 1u, sr);
    Filter filter(tone.filter, tone.cutoff, tone.q, sr);

    float f = f0;
    for (int64_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / sr;
        const float env = tone.env.level(t, gate);
        float hz = f;
        if (tone.vibratoCents != 0)
            hz *= exp2(tone.vibratoCents / 1200.0f * sin(kTwoPi * tone.vibratoHz * t));
        float s = osc.next(hz);
        if (tone.detune != 0) s = 0.5f * (s + osc2.next(hz * detuneRatio));
        if (sweepsFilter && i % kFilterUpdate == 0)
            filter.setCutoff(tone.cutoff *
                             exp(cutoffLog * std::min(t / std::max(gate, 1e-3f), 1.0f)));
        s = filter.process(s);
        if (tone.drive > 0) s = fastTanh(s * (1.0f + tone.drive)) * driveNorm;
        s *= env;
        out.add(first + i, s * gainL, s * gainR);
        if (i < glideFrames) f *= glideStep;
    }
}

}  // namespace

void renderTone(const Tone& tone, const Voicing& v, StereoBuffer& out) {
    const float gate = v.gate >= 0 ? v.gate : tone.length;
    float gain = v.gain * tone.gain;
    float pitch = v.pitch;
    for (int k = 0; k <= std::max(tone.repeats, 0); ++k) {
        double at = v.at + tone.start + static_cast<double>(k) * tone.every;
        renderTrigger(tone, at, pitch, gate, gain, v.pan + tone.pan,
                      v.seed + 7919u * static_cast<uint32_t>(k), out);
        gain *= tone.repeatGain;
        pitch *= tone.repeatPitch;
    }
}

StereoBuffer renderEffect(const EffectRecipe& recipe, uint32_t seed) {
    auto frames = static_cast<int64_t>(std::ceil(recipe.length() * kSampleRate));
    StereoBuffer out(frames, false);
    uint32_t layer = 0;
    for (const Tone& tone : recipe.tones)
        renderTone(tone, Voicing{.seed = seed + 104729u * ++layer}, out);
    float peak = out.peak();
    if (peak > 0) out.scale(recipe.gain / peak);
    return out;
}

float softClip(float x) {
    constexpr float knee = 0.7f;
    float a = std::abs(x);
    if (a <= knee) return x;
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
