#pragma once

#include <mutex>

#include <SDL_mixer.h>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"

namespace audio {

// Sound output through SDL2_mixer: the device is opened for exactly our layout (16-bit stereo
// at kSampleRate; SDL converts for the hardware), and our own mixer fills every buffer the
// sound library asks for, on its thread. SDL2_mixer also decodes .ogg files.
class MixerAudioDevice : public AudioDevice {
public:
    static constexpr int kBufferFrames = 1024;

    // Opens the output; throws engine::Error when there is no usable sound device.
    explicit MixerAudioDevice(const MixRules& rules = {});
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                 bool oneShot) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    std::shared_ptr<AudioClip> decodeCompressed(const std::string& bytes, const std::string& name,
                                                const std::string& path,
                                                const std::string& file) override;
    const char* kind() const override { return "sdl_mixer"; }

private:
    // The sound library's thread asks for the next buffer.
    static void fill(void* self, Uint8* stream, int bytes);

    int rate_ = 0;
    Uint16 format_ = 0;
    int outputChannels_ = 0;
    mutable std::mutex lock_;  // the mixer is shared with the sound library's thread
    Mixer mixer_;
};

}  // namespace audio
