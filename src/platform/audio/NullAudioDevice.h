#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/MixLevels.h"
#include "platform/audio/Mixer.h"

namespace audio {

struct PlayRecord {
    std::string clip;  // the clip's name ("bgm", "305")
    std::string path;  // its resource path ("Audio/BGM/bgm")
    float volume;
    bool loop;
    bool oneShot;
    double time;  // unscaled engine time of the start
};

// Plays to no speaker, but keeps what was played, so that headless runs and tests can read
// it. Its mixer is the speaker's, run on the engine's unscaled clock: voices end, give way
// and are refused exactly as they would be heard. While a capture runs, the mix is rendered
// too (an offline rendering of what a player would hear); otherwise time only passes.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(const MixRules& rules = {});

    VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                 bool oneShot) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    std::shared_ptr<AudioClip> decodeCompressed(const std::string& bytes, const std::string& name,
                                                const std::string& path,
                                                const std::string& file) override;
    const char* kind() const override { return "null"; }

    // Every start, in order (the oldest are dropped past kHistoryLimit).
    static constexpr size_t kHistoryLimit = 8192;
    const std::vector<PlayRecord>& history() const { return history_; }
    // Names of clips stopped before their end, in order.
    const std::vector<std::string>& stopped() const { return stopped_; }
    // What plays now, with the current volume, oldest first.
    std::vector<PlayRecord> playing() const;
    // The oldest voice of that clip that plays now, or null.
    const PlayRecord* findPlaying(std::string_view clip) const;
    void clearHistory();

    // What a capture keeps of the mix: its samples, or only their levels (a whole battle's
    // samples would be a hundred megabytes).
    enum class Keep { Samples, Levels };
    // From now on the mix is rendered, 16-bit stereo at kSampleRate, and measured; the
    // limiter's meter starts again with it.
    void startCapture(Keep keep = Keep::Samples);
    // What was mixed since startCapture, up to the engine's time now; the capture goes on.
    const std::vector<int16_t>& captured();
    // The levels of all that was mixed since startCapture, up to the engine's time now.
    const MixLevels& capturedLevels();
    // The mixer brought to the engine's time now (its limiter's meter reads what was heard).
    const Mixer& mixer() const {
        catchUp();
        return mixer_;
    }

    // The current engine's device when it is the null one, else null.
    static NullAudioDevice* current();

private:
    static constexpr size_t kPruneAt = 64;
    // Brings the mixer to the engine's time, rendering into the capture while one runs.
    void catchUp() const;
    void prune();

    mutable Mixer mixer_;
    mutable std::vector<int16_t> captured_;
    mutable MixLevels levels_;
    bool capturing_ = false;
    Keep keep_ = Keep::Samples;
    double origin_;  // the engine's unscaled time when the device opened: the mixer's frame 0
    std::map<VoiceId, PlayRecord> voices_;  // the records of the voices started
    std::vector<PlayRecord> history_;
    std::vector<std::string> stopped_;
    size_t pruneAt_ = kPruneAt;
};

}  // namespace audio
