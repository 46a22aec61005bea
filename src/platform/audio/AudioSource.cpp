/*
 * Plays one main clip and overlapping one-shots through the current audio device, keeping the
 * voice ids it returns. Volume changes and Stop go out to those ids, and the component's enable,
 * disable and destroy hooks start or stop the sound.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipCache.h"
#include "platform/json/Json.h"

namespace audio {

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice& device = audioDevice();
    if (main_) device.setVolume(main_, volume_);
    // Each one-shot keeps its own scale, so the balance holds: scale 0.5 at volume 0.8 plays at
    // 0.4.
    for (const OneShot& s : oneShots_)
        device.setVolume(s.voice, std::clamp(volume_ * s.scale, 0.0f, 1.0f));
}

void AudioSource::Play() {
    AudioDevice& device = audioDevice();
    // Stopped before the checks below, so Play without a clip still silences the old voice.
    if (main_) device.stop(main_);
    main_ = 0;
    if (!clip_ || !isActiveAndEnabled()) return;
    main_ = device.play(clip_, volume_, loop, false);
}

void AudioSource::Stop() {
    AudioDevice& device = audioDevice();
    if (main_) device.stop(main_);
    main_ = 0;
    for (const OneShot& s : oneShots_) device.stop(s.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    return main_ && audioDevice().isPlaying(main_);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    AudioDevice& device = audioDevice();
    if (oneShots_.size() >= forgetAt_) {
        std::erase_if(oneShots_, [&](const OneShot& s) { return !device.isPlaying(s.voice); });
        // If 12 of 16 still sound, the next sweep waits for 24 entries; doubling keeps sweeps rare
        // when many overlap.
        forgetAt_ = std::max<size_t>(kForgetAt, oneShots_.size() * 2);
    }
    float scale = std::max(volumeScale, 0.0f);
    // Voice 0 means nothing played and is not kept.
    if (VoiceId v = device.play(clip, std::clamp(volume_ * scale, 0.0f, 1.0f), false, true))
        oneShots_.push_back({v, scale});
}

void AudioSource::configure(json::RecordReader& fields) {
    std::string path;
    fields.assetPath("clip", path);
    if (!path.empty()) clip_ = ClipCache::Load(path);
    fields("loop", loop);
    float v = volume_;
    fields("volume", v);
    volume_ = std::clamp(v, 0.0f, 1.0f);
    fields("playOnAwake", playOnAwake);
}

void AudioSource::onEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::onDisable() {
    Stop();
}

void AudioSource::onDestroyed() {
    Stop();
}

}  // namespace audio
