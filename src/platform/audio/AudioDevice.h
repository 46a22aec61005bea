#pragma once

#include <memory>
#include <string>

namespace audio {

class AudioClip;

// A playing instance of a clip; 0 is no voice.
using VoiceId = int;

// Where clips are heard. One per engine, chosen at start-up by openAudioDevice; until then the
// null device stands in. Voices play on unscaled time: pausing the game does not pause sound.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts the clip; 0 when nothing could play. oneShot marks fire-and-forget sounds.
    virtual VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                         bool oneShot) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;

    // A compressed file (.ogg) as a clip; throws engine::Error when it cannot be read.
    virtual std::shared_ptr<AudioClip> decodeCompressed(const std::string& bytes,
                                                        const std::string& name,
                                                        const std::string& path,
                                                        const std::string& file) = 0;
    virtual const char* kind() const = 0;
};

// Opens the device of the current engine: the SDL2_mixer output for a windowed run, the null
// device for --headless and tests (or when no sound device can be opened, with a warning).
// Replaces an earlier device and forgets cached clips.
AudioDevice& openAudioDevice(bool headless);

// The current engine's device (the null device when none was opened).
AudioDevice& audioDevice();

}  // namespace audio
