/*
 * Connects the mixer to SDL2_mixer's output. The constructor starts SDL audio, opens the output
 * and last installs fill, which the sound library calls on its own thread to render the next
 * buffer. Calls that reach mixer_ hold lock_, so a start or stop falls between two buffers.
 * decodeCompressed needs no lock: of the device's state it reads just the output format, set once
 * in the constructor.
 */
#include "platform/audio/MixerAudioDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipDecoder.h"
#include "platform/audio/Tone.h"
#include "platform/base/Error.h"
#include "platform/base/QuietStderr.h"

namespace audio {

MixerAudioDevice::MixerAudioDevice(const MixRules& rules) : mixer_(rules) {
    // Without a sound device the sound library prints its own lines; the caller's one warning
    // says it instead.
    bool started = false;
    bool opened = false;
    {
        engine::QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (started) {
            Mix_Init(MIX_INIT_OGG);  // without it .ogg files fail to load, wav still works
            // No changes allowed: SDL converts for the hardware, the mixer writes our layout.
            opened =
                Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) == 0;
        }
    }
    if (!started) throw engine::Error(std::string("SDL audio could not start: ") + SDL_GetError());
    if (!opened) {
        // Copied first, as the shutdown calls may change the library's error text. The cleanup is
        // done by hand because the destructor does not run for a constructor that throws.
        std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw engine::Error("no sound output could be opened: " + why);
    }
    // decodeCompressed needs the actual output layout, as SDL2_mixer converts loaded chunks to it.
    Mix_QuerySpec(&rate_, &format_, &outputChannels_);
    Mix_AllocateChannels(0);  // nothing of ours plays on the library's own channels
    // From here fill can run at any moment, so this comes last.
    Mix_HookMusic(&MixerAudioDevice::fill, this);
}

MixerAudioDevice::~MixerAudioDevice() {
    // Unhooked first, so that fill no longer reaches for a mixer about to be destroyed.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::fill(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<MixerAudioDevice*>(self);
    std::lock_guard<std::mutex> hold(device->lock_);
    // A stereo frame takes 4 bytes, so a buffer of 4096 bytes asks for 1024 frames.
    device->mixer_.render(reinterpret_cast<int16_t*>(stream),
                          bytes / static_cast<int>(2 * sizeof(int16_t)));
}

VoiceId MixerAudioDevice::play(const std::shared_ptr<const AudioClip>& clip, float volume,
                               bool loop, bool oneShot) {
    // A clip with only a length is refused here, though the mixer alone would play it as silence.
    if (!clip || !clip->hasSamples()) return 0;
    std::lock_guard<std::mutex> hold(lock_);
    return mixer_.play(clip, volume, loop, oneShot);
}

void MixerAudioDevice::stop(VoiceId voice) {
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.stop(voice);
}

void MixerAudioDevice::setVolume(VoiceId voice, float volume) {
    std::lock_guard<std::mutex> hold(lock_);
    mixer_.setVolume(voice, volume);
}

bool MixerAudioDevice::isPlaying(VoiceId voice) const {
    std::lock_guard<std::mutex> hold(lock_);
    return mixer_.isPlaying(voice);
}

std::shared_ptr<AudioClip> MixerAudioDevice::decodeCompressed(const std::string& bytes,
                                                              const std::string& name,
                                                              const std::string& path,
                                                              const std::string& file) {
    // The 1 makes SDL free the RWops, which borrows the memory of bytes rather than copying it.
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk)
        throw engine::Error(file + ": expected an Ogg Vorbis file (" + Mix_GetError() + ")");
    std::vector<int16_t> pcm;
    // chunk is a plain pointer, so it must be freed on both ways out, also when convert throws.
    try {
        pcm = ClipDecoder::convert(chunk->abuf, chunk->alen, format_, outputChannels_, rate_, file);
    } catch (...) {
        Mix_FreeChunk(chunk);
        throw;
    }
    Mix_FreeChunk(chunk);
    return std::make_shared<AudioClip>(name, path, std::move(pcm));
}

}  // namespace audio
