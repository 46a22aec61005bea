#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace audio {

class StereoBuffer;

// How often a clip may sound; members left unset (0, negative) follow the mixer's rules.
struct ClipPlayback {
    int voices = 0;      // at once
    float spacing = -1;  // the least time between two starts; a start sooner is dropped
};

// A sound ready to play: 16-bit stereo PCM at kSampleRate, interleaved. A clip may carry only
// its length (a compressed file seen without a sound device to decode it): it plays as silence.
class AudioClip {
public:
    AudioClip(std::string name, std::string path, std::vector<int16_t> samples);
    AudioClip(std::string name, std::string path, int64_t frames);  // length only

    // The last part of a resource path: "Audio/Effect/305" -> "305".
    static std::string nameOf(const std::string& path);
    // Soft-clips and converts mixed float samples.
    static void convert(const float* from, std::size_t count, int16_t* out);
    static std::shared_ptr<AudioClip> fromBuffer(std::string name, std::string path,
                                                 const StereoBuffer& buffer,
                                                 const ClipPlayback& playback = {});

    const std::string& name() const { return name_; }  // "305", "bgm"
    const std::string& path() const { return path_; }  // "Audio/Effect/305"
    int64_t frames() const { return frames_; }
    double length() const;  // seconds
    bool hasSamples() const { return !samples_.empty(); }
    const std::vector<int16_t>& samples() const { return samples_; }
    const ClipPlayback& playback() const { return playback_; }
    void setPlayback(const ClipPlayback& playback) { playback_ = playback; }

private:
    std::string name_;
    std::string path_;
    int64_t frames_;
    std::vector<int16_t> samples_;
    ClipPlayback playback_;
};

}  // namespace audio
