/*
 * Runs the mixer against the engine's clock instead of a sound card. No thread drives it: the
 * methods that start, change or query voices call catchUp first, which skips or renders the frames
 * now due, so even const queries move the mutable mixer. Beside the mixer it keeps its own
 * records: voices_ by id for lookups, history_ and stopped_ as logs. A capture switches catchUp
 * from skipping to rendering and measuring.
 */
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipDecoder.h"
#include "platform/audio/Tone.h"
#include "platform/engine/Engine.h"

namespace audio {
namespace {

// Without an engine the time reads 0, so catchUp finds nothing due.
double now() {
    auto* engine = engine::Engine::currentOrNull();
    return engine ? engine->unscaledTime() : 0.0;
}

}  // namespace

NullAudioDevice::NullAudioDevice(const MixRules& rules) : mixer_(rules), origin_(now()) {}

void NullAudioDevice::catchUp() const {
    // Measured from origin_ rather than added up per call, so rounding does not build up. Half a
    // second at 48000 Hz is frame 24000; a mixer at frame 20000 owes 4000.
    const auto target = static_cast<int64_t>(std::llround((now() - origin_) * kSampleRate));
    const int64_t frames = target - mixer_.frame();
    if (frames <= 0) return;
    if (!capturing_) {
        mixer_.skip(frames);
        return;
    }
    if (keep_ == Keep::Samples) {
        const size_t at = captured_.size();
        captured_.resize(at + static_cast<size_t>(frames) * 2);
        mixer_.render(captured_.data() + at, frames);
        levels_.add(captured_.data() + at, static_cast<size_t>(frames) * 2);
        return;
    }
    // A block at a time through a buffer that is reused, so a long capture holds no samples.
    constexpr int64_t kBlock = 4096;
    // captured_ is just the scratch buffer here; what the capture keeps is in levels_.
    captured_.resize(static_cast<size_t>(kBlock) * 2);
    for (int64_t done = 0; done < frames;) {
        const int64_t n = std::min(kBlock, frames - done);
        mixer_.render(captured_.data(), n);
        levels_.add(captured_.data(), static_cast<size_t>(n) * 2);
        done += n;
    }
}

VoiceId NullAudioDevice::play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                              bool oneShot) {
    // The time before this start must pass first, or the voice would begin at an old frame.
    catchUp();
    VoiceId id = mixer_.play(clip, volume, loop, oneShot);
    if (!id) return 0;
    prune();
    PlayRecord record{clip->name(), clip->path(), volume, loop, oneShot, now()};
    // Two copies: setVolume updates the one in voices_, while history_ keeps the volume at the
    // start.
    history_.push_back(record);
    voices_.emplace(id, std::move(record));
    return id;
}

void NullAudioDevice::prune() {
    // Long headless runs start thousands of one-shots: forget finished voices and old history.
    if (voices_.size() > pruneAt_) {
        std::erase_if(voices_,
                      [this](const auto& entry) { return !mixer_.isPlaying(entry.first); });
        // With 40 of 65 records left, the next sweep waits until there are more than 80.
        pruneAt_ =
            std::max(kPruneAt, voices_.size() * 2);  // amortised: many live voices stay cheap
    }
    if (history_.size() > kHistoryLimit)
        history_.erase(history_.begin(), history_.begin() + static_cast<long>(kHistoryLimit / 2));
}

void NullAudioDevice::stop(VoiceId voice) {
    catchUp();
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // A voice that had already ended, or was fading out for a newer one, is not logged as stopped.
    if (mixer_.isPlaying(voice)) stopped_.push_back(it->second.clip);
    mixer_.stop(voice);
    voices_.erase(it);
}

void NullAudioDevice::setVolume(VoiceId voice, float volume) {
    catchUp();
    mixer_.setVolume(voice, volume);
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = volume;
}

bool NullAudioDevice::isPlaying(VoiceId voice) const {
    catchUp();
    return mixer_.isPlaying(voice);
}

std::shared_ptr<AudioClip> NullAudioDevice::decodeCompressed(const std::string& bytes,
                                                             const std::string& name,
                                                             const std::string& path,
                                                             const std::string& file) {
    // Nothing is heard here, so the length is all that matters.
    return std::make_shared<AudioClip>(name, path, ClipDecoder::oggFrames(bytes, file));
}

std::vector<PlayRecord> NullAudioDevice::playing() const {
    catchUp();
    std::vector<PlayRecord> out;
    // Ids grow with each start and the map is sorted by them, which gives oldest first. Records of
    // finished voices may linger until prune, hence the check with the mixer.
    for (const auto& [id, record] : voices_)
        if (mixer_.isPlaying(id)) out.push_back(record);
    return out;
}

const PlayRecord* NullAudioDevice::findPlaying(std::string_view clip) const {
    catchUp();
    // The result points into voices_, so a later stop or play can erase the record behind it.
    for (const auto& [id, record] : voices_)
        if (record.clip == clip && mixer_.isPlaying(id)) return &record;
    return nullptr;
}

void NullAudioDevice::clearHistory() {
    history_.clear();
    stopped_.clear();
}

void NullAudioDevice::startCapture(Keep keep) {
    // Time up to now passes under the old settings, so it stays out of the new capture and its
    // meter.
    catchUp();
    mixer_.limiter().resetMeter();
    capturing_ = true;
    keep_ = keep;
    captured_.clear();
    levels_ = MixLevels{};
}

const std::vector<int16_t>& NullAudioDevice::captured() {
    catchUp();
    // In Levels mode captured_ holds leftover scratch blocks, so an empty list is returned
    // instead.
    static const std::vector<int16_t> none;
    return keep_ == Keep::Samples ? captured_ : none;
}

const MixLevels& NullAudioDevice::capturedLevels() {
    catchUp();
    return levels_;
}

NullAudioDevice* NullAudioDevice::current() {
    return dynamic_cast<NullAudioDevice*>(&audioDevice());
}

}  // namespace audio
