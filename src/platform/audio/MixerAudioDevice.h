#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL_mixer.h>

#include "platform/audio/AudioDevice.h"

namespace audio {

// Sound output through SDL2_mixer: every voice is a mixer channel playing a chunk made from the
// clip's PCM. The first channels are kept for looping voices (music), so a burst of effects
// never leaves the music without a channel.
class MixerAudioDevice : public AudioDevice {
public:
    static constexpr int kChannels = 32;
    static constexpr int kLoopChannels = 2;

    // Opens the output; throws engine::Error when there is no usable sound device.
    MixerAudioDevice();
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
    struct Chunk {
        std::shared_ptr<const AudioClip> clip;  // keeps the PCM the chunk points into alive
        std::vector<int16_t> converted;         // used when the device layout differs
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        VoiceId voice = 0;
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip);
    int freeChannel(int from, int to) const;
    int channelOf(VoiceId voice) const;

    int rate_ = 0;
    Uint16 format_ = 0;
    int outputChannels_ = 0;
    std::unordered_map<const AudioClip*, Chunk> chunks_;
    std::vector<Channel> channels_;
    std::map<VoiceId, int> voices_;
    VoiceId next_ = 1;
};

}  // namespace audio
