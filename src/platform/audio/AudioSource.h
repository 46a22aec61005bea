#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/engine/Component.h"

namespace audio {

class AudioClip;

// A sound source on a scene object: one clip played with Play (looping or not) and any number
// of one-shots over it. A source plays only while its object is active and it is enabled;
// turning it off stops everything it plays, turning it on starts the clip if playOnAwake.
// Template fields: "clip" (resource path), "loop", "volume", "playOnAwake".
class AudioSource : public engine::Component {
public:
    bool loop = false;
    bool playOnAwake = false;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Changes the clip for the next Play; what plays now goes on.
    void setClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }

    float volume() const { return volume_; }
    // Clamped to 0..1; applies at once to everything the source plays.
    void setVolume(float volume);

    // Starts the clip from its beginning (the clip that played before stops). No clip: nothing.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // The clip started by Play is still sounding (one-shots do not count).
    bool isPlaying() const;
    // Plays a clip once over whatever plays, at the source's volume times volumeScale.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);

    void configure(json::RecordReader& fields) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroyed() override;

private:
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    VoiceId main_ = 0;
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    // Finished one-shots are forgotten in batches, so a source firing all battle stays cheap.
    static constexpr size_t kForgetAt = 16;
    std::vector<OneShot> oneShots_;
    size_t forgetAt_ = kForgetAt;
};

}  // namespace audio
