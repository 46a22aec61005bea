/*
 * Plays music and effects through three child sources and keeps their volumes in step with a saved
 * pair. Awake must find the sources before it applies stored volumes, since InitBgmSound sets the
 * volumes on them. Both setters go through InitBgmSound first to get the current pair, change one
 * half and save the whole. The static volumes hold the last values and serve as the fallback when
 * loading fails.
 */
#include "foundation/audio/AudioManager.h"

#include "foundation/save/LocalDataName.h"
#include "foundation/save/LocalSave.h"
#include "platform/audio/ClipCache.h"
#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/GRoot.h"

float AudioManager::musicVolume = 1.0f;
float AudioManager::soundVolume = 1.0f;

void AudioManager::Awake() {
    if (engine::LiveInstance<AudioManager>::heldByAnother(this)) {
        // A copy leaves before it claims the instance or hooks the button click, so the first
        // manager stays in charge and a click sounds once.
        engine::GameObject::Destroy(&gameObject());
        return;
    }
    engine::LiveInstance<AudioManager>::claim(this);
    BgmSource = findSource("BGM");
    SoundSource = findSource("Soundeffect");
    SoundLoopSource = findSource("Soundloop");
    BgmSource->loop = true;
    SoundSource->playOnAwake = false;
    engine::GameObject::DontDestroyOnLoad(&gameObject());
    applyStoredVolumes();
    // The hook is made only if the UI root exists by now; nothing here tries again later.
    if (ui::GRoot* root = ui::GRoot::instOrNull())
        root->onButtonClick.Add([this] { playeffect(kButtonClick); }, engine::OwnerGuard::of(this));
}

void AudioManager::applyStoredVolumes() {
    // A player who turned the music down hears it so from the first note of the next run, not
    // only once the settings screen has opened.
    store::SettingsStore* store = store::SettingsStore::currentOrNull();
    // InitBgmSound writes a full-scale pair when the key is missing, so the key is tested before
    // it is called.
    if (store && store->HasKey(LocalDataName::SettingVolume)) InitBgmSound();
}

void AudioManager::OnDestroy() {
    engine::LiveInstance<AudioManager>::release(this);
}

void AudioManager::configure(json::RecordReader& fields) {
    fields("musicvolumemaxvalue", musicvolumemaxvalue);
    fields("soundvolumemaxvalue", soundvolumemaxvalue);
}

engine::Ref<audio::AudioSource> AudioManager::findSource(const char* childName) {
    engine::GameObject* child = gameObject().findChild(childName);
    if (!child) {
        // A scene without the child still gets a working manager, and says what it lacks.
        engine::LogWarning(std::string("AudioManager: no child \"") + childName + "\" under \"" +
                           gameObject().name() + "\"; one is made");
        child = engine::GameObject::Create(childName, &gameObject());
    }
    auto* source = child->getComponent<audio::AudioSource>();
    if (!source) source = child->addComponent<audio::AudioSource>();
    return source;
}

void AudioManager::playbgm(const std::string& bgmname) {
    if (!BgmSource || BgmSource->isPlaying()) return;
    BgmSource->setClip(audio::ClipCache::Load("Audio/BGM/" + bgmname));
    BgmSource->Play();
}

void AudioManager::prefetchbgm(const std::string& bgmname) {
    // The path has to match the one playbgm builds, or the clip made ahead is not the one it asks
    // for.
    audio::ClipCache::current().prefetch("Audio/BGM/" + bgmname);
}

void AudioManager::stopbgm() {
    if (BgmSource && BgmSource->isPlaying()) BgmSource->Stop();
}

// Weapon launches come through here with the weapon's name, so a weapon's sound is the effect clip
// of that name.
void AudioManager::playeffect(const std::string& effectname) {
    if (!SoundSource) return;
    auto clip = audio::ClipCache::Load("Audio/Effect/" + effectname);
    SoundSource->setClip(clip);
    SoundSource->PlayOneShot(clip);
}

void AudioManager::applyEffectVolume(float volume) {
    if (SoundSource) SoundSource->setVolume(volume);
    if (SoundLoopSource) SoundLoopSource->setVolume(volume);
}

// Returns at least two values on each path: the new full-scale pair, the stored pair, or the two
// statics after a failure. The setters rely on this when they index the result.
std::vector<float> AudioManager::InitBgmSound() {
    const std::string key = LocalDataName::SettingVolume;
    try {
        if (!store::SettingsStore::current().HasKey(key)) {
            std::vector<float> pair = {static_cast<float>(musicvolumemaxvalue),
                                       static_cast<float>(soundvolumemaxvalue)};
            if (BgmSource) BgmSource->setVolume(pair[0]);
            applyEffectVolume(pair[1]);
            musicVolume = pair[0];
            soundVolume = pair[1];
            LocalSave::SaveData(key, pair, true);
            return pair;
        }
        auto pair = LocalSave::LoadData<std::vector<float>>(key);
        // Tested before either static changes, so a short pair leaves both volumes as they were;
        // the catch below logs the error and they are returned.
        if (pair.size() < 2)
            throw engine::Error(key + ": expected 2 volumes, found " + std::to_string(pair.size()));
        musicVolume = pair[0];
        if (BgmSource) BgmSource->setVolume(musicVolume);
        soundVolume = pair[1];
        applyEffectVolume(soundVolume);
        return pair;
    } catch (const std::exception& e) {
        engine::Log(std::string("初始化音量值失败：") + e.what());
    }
    // The callers go on with the volumes in use.
    return {musicVolume, soundVolume};
}

void AudioManager::setBgmvolume(float volume) {
    // Fetched first so that the effect half is saved back unchanged.
    std::vector<float> pair = InitBgmSound();
    // With a maximum of 2, a slider value of 0.25 gives a music volume of 0.5.
    musicVolume = static_cast<float>(musicvolumemaxvalue) * volume;
    pair[0] = musicVolume;
    if (BgmSource) BgmSource->setVolume(musicVolume);
    LocalSave::SaveData(LocalDataName::SettingVolume, pair, true);
}

void AudioManager::setEffectvolume(float volume) {
    // Keeps the music half for the save below. The call also applies the stored effect volume,
    // which is why the new one is set after it.
    std::vector<float> pair = InitBgmSound();
    soundVolume = static_cast<float>(soundvolumemaxvalue) * volume;
    pair[1] = soundVolume;
    // The effect sources take the slider's own value; only the saved pair is scaled.
    applyEffectVolume(volume);
    LocalSave::SaveData(LocalDataName::SettingVolume, pair, true);
}
