/*
 * Turns float stereo mixes into 16-bit clips: fromBuffer sizes the output, convert fills it, and
 * the clip takes the vector over. The frame count is fixed at construction, so length works with
 * or without samples.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

#include "platform/audio/StereoBuffer.h"
#include "platform/audio/Synth.h"
#include "platform/audio/Tone.h"

namespace audio {

AudioClip::AudioClip(std::string name, std::string path, std::vector<int16_t> samples)
    : name_(std::move(name)),
      path_(std::move(path)),
      frames_(static_cast<int64_t>(samples.size() / 2)),
      samples_(std::move(samples)) {
    // An odd last value has no partner and is dropped: 5 values give 2 frames and keep 4.
    samples_.resize(static_cast<size_t>(frames_ * 2));
}

AudioClip::AudioClip(std::string name, std::string path, int64_t frames)
    : name_(std::move(name)), path_(std::move(path)), frames_(frames < 0 ? 0 : frames) {}

void AudioClip::convert(const float* from, std::size_t count, int16_t* out) {
    for (std::size_t i = 0; i < count; ++i) {
        float s = from[i];
        // NaN or infinity counts as silence; lround of a NaN has no defined value.
        if (!std::isfinite(s)) s = 0;
        out[i] = static_cast<int16_t>(std::lround(softClip(s) * 32767.0f));
    }
}

std::shared_ptr<AudioClip> AudioClip::fromBuffer(std::string name, std::string path,
                                                 const StereoBuffer& buffer,
                                                 const ClipPlayback& playback) {
    std::vector<int16_t> pcm(buffer.samples().size());
    convert(buffer.samples().data(), pcm.size(), pcm.data());
    auto clip = std::make_shared<AudioClip>(std::move(name), std::move(path), std::move(pcm));
    clip->setPlayback(playback);
    return clip;
}

std::string AudioClip::nameOf(const std::string& path) {
    // Without a slash the whole path is the name; a trailing slash gives an empty one.
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

double AudioClip::length() const {
    return static_cast<double>(frames_) / kSampleRate;
}

}  // namespace audio
