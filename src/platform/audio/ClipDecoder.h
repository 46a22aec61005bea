#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

namespace audio {

class AudioClip;

// Turns audio files into clips. A file that cannot be read throws engine::Error naming the
// file and what was expected.
class ClipDecoder {
public:
    static std::shared_ptr<AudioClip> decodeWav(const std::string& bytes, const std::string& name,
                                                const std::string& path, const std::string& file);
    // Frames (at the clip rate) of an Ogg Vorbis file, read from its headers without decoding.
    static int64_t oggFrames(const std::string& bytes, const std::string& file);
    // Any SDL sample layout to the clip layout (16-bit stereo at kSampleRate).
    static std::vector<int16_t> convert(const uint8_t* data, size_t bytes, SDL_AudioFormat format,
                                        int channels, int rate, const std::string& file);
};

}  // namespace audio
