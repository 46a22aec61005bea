/*
 * Keeps books instead of making sound. Each start goes into history_ and, under a new id, into
 * voices_; whether a voice still plays is worked out from the engine clock whenever somebody asks,
 * so nothing has to be updated per frame. Finished voices stay in the map until stop or a later
 * prune removes them, which is why queries test alive first.
 */
#include "platform/audio/NullAudioDevice.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipDecoder.h"
#include "platform/engine/Engine.h"

namespace audio {
namespace {

// Without an engine the clock reads 0.
double now() {
    auto* engine = engine::Engine::currentOrNull();
    return engine ? engine->unscaledTime() : 0.0;
}

}  // namespace

VoiceId NullAudioDevice::play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop,
                              bool oneShot) {
    if (!clip) return 0;
    prune();
    // The history and the voice get separate copies, so setVolume changes the voice while the
    // history keeps the starting volume.
    PlayRecord record{clip->name(), volume, loop, oneShot, now()};
    history_.push_back(record);
    VoiceId id = next_++;
    voices_.emplace(id, Voice{record, clip->length()});
    return id;
}

void NullAudioDevice::prune() {
    // Long headless runs start thousands of one-shots: forget finished voices and old history.
    if (voices_.size() > pruneAt_) {
        std::erase_if(voices_, [this](const auto& entry) { return !alive(entry.second); });
        // With 100 voices left the next sweep waits until there are more than 200; with 10 left
        // the limit returns to 64.
        pruneAt_ =
            std::max(kPruneAt, voices_.size() * 2);  // amortised: many live voices stay cheap
    }
    if (history_.size() > kHistoryLimit)
        history_.erase(history_.begin(), history_.begin() + static_cast<long>(kHistoryLimit / 2));
}

// A one-shot of 2 s started at 10 is alive up to, but not including, 12.
bool NullAudioDevice::alive(const Voice& v) const {
    return v.record.loop || now() < v.record.time + v.length;
}

void NullAudioDevice::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // A voice that had already run out is removed without being listed as stopped.
    if (alive(it->second)) stopped_.push_back(it->second.record.clip);
    voices_.erase(it);
}

void NullAudioDevice::setVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.record.volume = volume;
}

bool NullAudioDevice::isPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && alive(it->second);
}

std::shared_ptr<AudioClip> NullAudioDevice::decodeCompressed(const std::string& bytes,
                                                             const std::string& name,
                                                             const std::string& path,
                                                             const std::string& file) {
    // Nothing is heard here, so the length is all that matters.
    return std::make_shared<AudioClip>(name, path, ClipDecoder::oggFrames(bytes, file));
}

std::vector<PlayRecord> NullAudioDevice::playing() const {
    std::vector<PlayRecord> out;
    for (const auto& [id, v] : voices_)
        if (alive(v)) out.push_back(v.record);
    return out;
}

// The pointer leads into voices_ and becomes invalid once that voice is erased, by stop or by the
// pruning in play.
const PlayRecord* NullAudioDevice::findPlaying(std::string_view clip) const {
    for (const auto& [id, v] : voices_)
        if (v.record.clip == clip && alive(v)) return &v.record;
    return nullptr;
}

// Voices are left alone, so sounds in progress still show up in playing().
void NullAudioDevice::clearHistory() {
    history_.clear();
    stopped_.clear();
}

NullAudioDevice* NullAudioDevice::current() {
    return dynamic_cast<NullAudioDevice*>(&audioDevice());
}

}  // namespace audio
