/*
 * Turns a tone into samples in stretches that can be resumed. The constructor expands the tone
 * into one Trigger per sounding, and each works out its length, glide, sweep and pan factors once.
 * Rendering then takes the triggers in order, each adding to the caller's buffer and keeping its
 * position for the next call.
 */
#include "platform/audio/ToneRendering.h"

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

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr int kFilterUpdate = 32;  // samples between cutoff updates of a sweep

// A rational tanh (Pade), close enough for saturation and far cheaper per sample.
float fastTanh(float x) {
    // At 3 the ratio is exactly 3 * 36 / 108 = 1; without the clamp it would go on growing past 1.
    x = std::clamp(x, -3.0f, 3.0f);
    float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

}  // namespace

ToneRendering::ToneRendering(const Tone& tone, const Voicing& v) {
    const float gate = v.gate >= 0 ? v.gate : tone.length;
    float gain = v.gain * tone.gain;
    float pitch = v.pitch;
    for (int k = 0; k <= std::max(tone.repeats, 0); ++k) {
        // Gain and pitch compound from one trigger to the next: a repeatGain of 0.6 gives 1, 0.6,
        // 0.36.
        double at = v.at + tone.start + static_cast<double>(k) * tone.every;
        triggers_.emplace_back(tone, at, pitch, gate, gain, v.pan + tone.pan,
                               v.seed + 7919u * static_cast<uint32_t>(k));
        gain *= tone.repeatGain;
        pitch *= tone.repeatPitch;
    }
}

bool ToneRendering::render(int64_t frames, StereoBuffer& out) {
    while (trigger_ < triggers_.size()) {
        Trigger& t = triggers_[trigger_];
        const int64_t before = t.next;
        if (!t.render(frames, out)) return false;
        // Only what this trigger used is taken off: of 8192 frames, one with 5000 left passes 3192
        // on to the next.
        frames -= t.count - before;
        ++trigger_;
        if (frames <= 0) break;
    }
    return trigger_ == triggers_.size();
}

ToneRendering::Trigger::Trigger(const Tone& tone, double at, float pitch, float gate, float gain,
                                float pan, uint32_t seed)
    : tone(&tone),
      gate(gate),
      osc(tone.wave, tone.duty, seed, static_cast<float>(kSampleRate)),
      osc2(tone.wave, tone.duty, seed * 2654435761u + 1u, static_cast<float>(kSampleRate)),
      filter(tone.filter, tone.cutoff, tone.q, static_cast<float>(kSampleRate)) {
    const float sr = static_cast<float>(kSampleRate);
    first = static_cast<int64_t>(std::llround(at * sr));
    // A silent trigger gets no samples and is done at once; otherwise the release is added after
    // the gate.
    count = gain == 0 ? 0
                      : std::max<int64_t>(
                            0, static_cast<int64_t>(std::ceil((gate + tone.env.release) * sr)));

    const float f0 = std::max(tone.from * pitch, 0.0f);
    const float f1 = tone.to > 0 ? tone.to * pitch : f0;
    const float glideTime = tone.glide > 0 ? tone.glide : std::max(gate, 1e-3f);
    glideFrames = static_cast<int64_t>(glideTime * sr);
    // The glide is a constant ratio per sample, so it is even in musical pitch: 440 to 880 Hz over
    // 4410 frames multiplies by 2^(1/4410) each time. A frequency of 0 has no usable logarithm, so
    // the pitch then stays put.
    glideStep = (f0 > 0 && f1 > 0 && glideFrames > 0)
                    ? exp(log(f1 / f0) / static_cast<float>(glideFrames))
                    : 1.0f;
    detuneRatio = exp2(tone.detune / 1200.0f);

    sweepsFilter = tone.filter != Filter::Kind::None && tone.cutoffTo > 0;
    const float cutoffEnd = sweepsFilter ? tone.cutoffTo : tone.cutoff;
    cutoffLog = log(cutoffEnd / tone.cutoff);

    // Pan -1..1 becomes an angle of 0..pi/2. In the centre both factors are sqrt(2) * cos(45
    // degrees) = 1; hard left gives about 1.41 and 0.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    gainL = cos(angle) * std::numbers::sqrt2_v<float> * gain;
    gainR = sin(angle) * std::numbers::sqrt2_v<float> * gain;
    // Scales the saturation so that an input of 1 still comes out as 1.
    driveNorm = tone.drive > 0 ? 1.0f / fastTanh(1.0f + tone.drive) : 1.0f;
    f = f0;
}

bool ToneRendering::Trigger::render(int64_t frames, StereoBuffer& out) {
    const float sr = static_cast<float>(kSampleRate);
    const Tone& tn = *tone;
    // Compared with what is left rather than added to next first, since next + INT64_MAX would
    // overflow.
    const int64_t end = frames >= count - next ? count : next + std::max<int64_t>(frames, 0);
    for (int64_t i = next; i < end; ++i) {
        const float t = static_cast<float>(i) / sr;
        const float env = tn.env.level(t, gate);
        // Vibrato bends this copy only; f carries the glide from sample to sample and must not
        // collect it.
        float hz = f;
        if (tn.vibratoCents != 0)
            hz *= exp2(tn.vibratoCents / 1200.0f * sin(kTwoPi * tn.vibratoHz * t));
        float s = osc.next(hz);
        if (tn.detune != 0) s = 0.5f * (s + osc2.next(hz * detuneRatio));
        // i counts from the trigger's start, not the stretch's, so the cutoff updates fall on the
        // same samples however the work is sliced.
        if (sweepsFilter && i % kFilterUpdate == 0)
            filter.setCutoff(tn.cutoff *
                             exp(cutoffLog * std::min(t / std::max(gate, 1e-3f), 1.0f)));
        s = filter.process(s);
        if (tn.drive > 0) s = fastTanh(s * (1.0f + tn.drive)) * driveNorm;
        // The envelope comes after the drive, so a fading sound gets quieter without losing its
        // saturation.
        s *= env;
        out.add(first + i, s * gainL, s * gainR);
        if (i < glideFrames) f *= glideStep;
    }
    next = end;
    return next >= count;
}

}  // namespace audio
