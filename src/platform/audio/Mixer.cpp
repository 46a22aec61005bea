/*
 * Sums the playing clips into float blocks, limits them and writes 16-bit stereo. play admits a
 * voice or refuses it, making room by setting an older one to fade; render and skip then move the
 * voices along one timeline, with sound or without, and remove those that are done. frame_ is the
 * shared clock: play stamps starts with it and measures spacing against it. A voice let go stays
 * in voices_ until its fade or its clip is over, though lookups by id no longer find it.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Tone.h"

namespace audio {
namespace {

// Gain change per frame: 1/240 at 48000 Hz, so a voice at gain 0.5 is gone after 120 frames.
constexpr float kFadeStep = 1.0f / (kSampleRate / 200);   // a voice let go is gone in 5 ms
constexpr float kGlideStep = 1.0f / (kSampleRate / 100);  // a new volume is reached in 10 ms
constexpr int64_t kBlock = 1024;
constexpr float kFromPcm = 1.0f / 32768.0f;

float glide(float gain, float to, float step) {
    return gain < to ? std::min(to, gain + step) : std::max(to, gain - step);
}

// The voice of that id that still sounds (not fading out), in a const or mutable list.
template <typename Voices>
auto* soundingVoice(Voices& voices, VoiceId voice) {
    for (auto& v : voices)
        if (v.id == voice) return v.ending ? nullptr : &v;
    // The cast gives both returns the same deduced type, for a const list or a mutable one.
    return static_cast<decltype(&voices.front())>(nullptr);
}

}  // namespace

Mixer::Mixer(const MixRules& rules) : rules_(rules), limiter_(rules.limiter, kSampleRate) {
    rules_.voices = std::max(rules_.voices, 1);
    rules_.voicesPerClip = std::max(rules_.voicesPerClip, 1);
    scratch_.resize(static_cast<size_t>(kBlock) * 2);
}

VoiceId Mixer::play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                    bool oneShot) {
    if (!clip || clip->frames() == 0) return 0;
    const ClipPlayback& own = clip->playback();
    const float spacing = own.spacing >= 0 ? own.spacing : rules_.spacing;
    const int perClip = own.voices > 0 ? own.voices : rules_.voicesPerClip;
    auto last = lastStart_.find(clip->path());
    // 0.03 s at 48000 Hz is 1440 frames, so a one-shot 1000 frames after the clip's last start is
    // refused.
    if (oneShot && last != lastStart_.end() &&
        frame_ - last->second < static_cast<int64_t>(std::llround(spacing * kSampleRate)))
        return 0;

    int ofClip = 0;
    Voice* oldestOfClip = nullptr;
    for (Voice& v : voices_) {
        if (v.ending || v.clip->path() != clip->path()) continue;
        // New voices are appended, so the first match is the oldest.
        if (!oldestOfClip) oldestOfClip = &v;
        ++ofClip;
    }
    if (ofClip >= perClip) end(*oldestOfClip);
    // Counted after the clip's own voice was let go, so that one start does not cost two voices.
    if (voicesSounding() >= rules_.voices) {
        auto oldestShot = std::find_if(voices_.begin(), voices_.end(),
                                       [](const Voice& v) { return !v.ending && !v.loop; });
        if (oldestShot == voices_.end()) return 0;
        end(*oldestShot);
    }

    const float v = std::clamp(volume, 0.0f, 1.0f);
    lastStart_[clip->path()] = frame_;
    // The gain starts at its target, so a new voice does not fade in.
    voices_.push_back(Voice{next_, clip, frame_, 0, v, v, loop, false});
    return next_++;
}

void Mixer::end(Voice& v) {
    v.ending = true;
    v.volume = 0;
}

bool Mixer::finished(const Voice& v) {
    return (v.ending && v.gain <= 0) || (!v.loop && v.position >= v.clip->frames());
}

void Mixer::stop(VoiceId voice) {
    Voice* v = soundingVoice(voices_, voice);
    if (!v) return;
    // A clip stopped and started again at once is a restart, not a second copy.
    auto last = lastStart_.find(v->clip->path());
    // Forgets the spacing stamp only if this voice made it; a later start of the same clip keeps
    // its own.
    if (last != lastStart_.end() && last->second == v->started) lastStart_.erase(last);
    end(*v);
}

void Mixer::setVolume(VoiceId voice, float volume) {
    if (Voice* v = soundingVoice(voices_, voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool Mixer::isPlaying(VoiceId voice) const {
    return soundingVoice(voices_, voice) != nullptr;
}

int Mixer::voicesSounding() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.ending; }));
}

void Mixer::mixVoices(float* out, int64_t frames) {
    std::fill(out, out + frames * 2, 0.0f);
    for (Voice& v : voices_) {
        const int64_t length = v.clip->frames();
        const int16_t* pcm = v.clip->hasSamples() ? v.clip->samples().data() : nullptr;
        const float step = v.ending ? kFadeStep : kGlideStep;
        for (int64_t i = 0; i < frames; ++i) {
            // Checked before the read, so a position at the end wraps or stops instead of running
            // past the samples.
            if (v.position >= length) {
                if (!v.loop) break;
                v.position = 0;
            }
            v.gain = glide(v.gain, v.volume, step);
            if (v.ending && v.gain <= 0) break;
            if (pcm) {
                const int16_t* s = pcm + v.position * 2;
                out[i * 2] += static_cast<float>(s[0]) * kFromPcm * v.gain;
                out[i * 2 + 1] += static_cast<float>(s[1]) * kFromPcm * v.gain;
            }
            // Moves on without samples too, so a clip that has only a length still ends on time.
            ++v.position;
        }
    }
    // Removal waits until the loop is done, since it shifts the vector's elements.
    std::erase_if(voices_, finished);
}

void Mixer::render(int16_t* out, int64_t frames) {
    while (frames > 0) {
        const int64_t n = std::min(frames, kBlock);
        mixVoices(scratch_.data(), n);
        limiter_.process(scratch_.data(), n);
        // The limiter's ceiling is at most 1, so the product stays within 32767.
        for (int64_t i = 0; i < n * 2; ++i)
            out[i] = static_cast<int16_t>(std::lrint(scratch_[static_cast<size_t>(i)] * 32767.0f));
        out += n * 2;
        frames -= n;
        frame_ += n;
    }
}

void Mixer::advance(Voice& v, int64_t frames) {
    const float step = v.ending ? kFadeStep : kGlideStep;
    // Frames the glide still needs: from 0.5 to 0 at 1/240 a frame is 120, so skipping 200 lands
    // on the target.
    const float reach = std::abs(v.volume - v.gain) / step;
    v.gain =
        static_cast<float>(frames) >= reach ? v.volume : glide(v.gain, v.volume, step * frames);
    v.position += frames;
    // A skip may cover a loop several times: position 250 in a clip of 100 frames becomes 50.
    if (v.loop && v.clip->frames() > 0) v.position %= v.clip->frames();
}

void Mixer::skip(int64_t frames) {
    if (frames <= 0) return;
    for (Voice& v : voices_) advance(v, frames);
    std::erase_if(voices_, finished);
    frame_ += frames;
}

}  // namespace audio
