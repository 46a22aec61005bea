#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/LiveInstance.h"
#include "platform/engine/ObjectRef.h"

// Background music, sound effects and the two saved volumes. Lives on an object of the menu
// scene with the children "BGM" (music), "Soundeffect" (one-shots) and "Soundloop" (a second
// effect source), and survives scene loads; a copy in a reloaded menu scene removes itself.
class AudioManager : public engine::Behaviour {
public:
    static AudioManager* Instance() { return engine::LiveInstance<AudioManager>::get(); }

    // The current music and effect volumes, as last loaded or set.
    static float musicVolume;
    static float soundVolume;

    engine::Ref<audio::AudioSource> BgmSource;
    engine::Ref<audio::AudioSource> SoundSource;
    engine::Ref<audio::AudioSource> SoundLoopSource;
    // Full-scale volumes; the scene may lower them.
    int musicvolumemaxvalue = 1;
    int soundvolumemaxvalue = 1;

    // Every button of the UI plays it, at the effect volume.
    static constexpr const char* kButtonClick = "click";

    void Awake() override;
    void OnDestroy() override;
    void configure(json::RecordReader& fields) override;

    // Starts "Audio/BGM/" + bgmname, looping, unless music already plays (the caller stops
    // the old music first).
    void playbgm(const std::string& bgmname);
    // Has "Audio/BGM/" + bgmname made ahead, on another thread, for a later playbgm.
    static void prefetchbgm(const std::string& bgmname);
    void stopbgm();
    // Plays "Audio/Effect/" + effectname once over whatever the effect source plays.
    void playeffect(const std::string& effectname);

    // Applies the saved pair [music, effect] (saving [max, max] on a fresh install) and returns it.
    std::vector<float> InitBgmSound();
    void setBgmvolume(float volume);     // 0..1
    void setEffectvolume(float volume);  // 0..1

private:
    engine::Ref<audio::AudioSource> findSource(const char* childName);
    // The stored pair, when there is one, applied as InitBgmSound does; a fresh install keeps the
    // scene's volumes and saves nothing.
    void applyStoredVolumes();
    void applyEffectVolume(float volume);
};
