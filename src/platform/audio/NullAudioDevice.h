#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace audio {

struct PlayRecord {
    std::string clip;  // the clip's name ("bgm", "305")
    float volume;
    bool loop;
    bool oneShot;
    double time;  // unscaled engine time of the start
};

// Plays nothing, but keeps what was played, so that headless runs and tests can read it.
class NullAudioDevice : public AudioDevice {
public:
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

    // The current engine's device when it is the null one, else null.
    static NullAudioDevice* current();

private:
    struct Voice {
        PlayRecord record;
        double length;
    };
    static constexpr size_t kPruneAt = 64;
    bool alive(const Voice& v) const;
    void prune();

    std::map<VoiceId, Voice> voices_;
    std::vector<PlayRecord> history_;
    std::vector<std::string> stopped_;
    size_t pruneAt_ = kPruneAt;
    VoiceId next_ = 1;
};

}  // namespace audio
