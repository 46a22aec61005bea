/*
 * Turns play requests into SDL2_mixer channels. A clip passes through chunkFor, which wraps its
 * PCM in a chunk once and caches it, then play starts that chunk on an idle channel and records
 * the voice id. Two tables tie ids to channels, voices_ from id to channel and channels_ from
 * channel to id, and stop, setVolume and isPlaying go through both by way of channelOf. The output
 * layout stored by the constructor decides whether PCM needs converting, and it also describes the
 * samples that decodeCompressed gets back from the mixer.
 */
#include "platform/audio/MixerAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipDecoder.h"
#include "platform/audio/Tone.h"
#include "platform/base/Error.h"
#include "platform/base/QuietStderr.h"

namespace audio {
namespace {

// Clamps before scaling because Mix_Volume treats a negative value as a query and changes nothing.
// With the mixer's maximum of 128, 0.5 becomes 64 and 1.7 becomes 128.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

MixerAudioDevice::MixerAudioDevice() {
    // Without a sound device the sound library prints its own lines; the caller's one warning
    // says it instead.
    bool started = false;
    // Both results outlive the inner block, so the errors are thrown after the QuietStderr object
    // is gone.
    bool opened = false;
    {
        engine::QuietStderr quiet;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (started) {
            Mix_Init(MIX_INIT_OGG);  // without it .ogg files fail to load, wav still works
            opened = Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, 1024) == 0;
        }
    }
    if (!started) throw engine::Error(std::string("SDL audio could not start: ") + SDL_GetError());
    if (!opened) {
        // The text is copied first, since the shutdown calls below may change SDL's error buffer.
        // The destructor does not run when a constructor throws, so whatever was started has to be
        // undone here.
        std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw engine::Error("no sound output could be opened: " + why);
    }
    // The device may open with another rate or channel count than requested, so the values
    // actually obtained are kept for chunkFor and decodeCompressed.
    Mix_QuerySpec(&rate_, &format_, &outputChannels_);
    Mix_AllocateChannels(kChannels);
    channels_.resize(kChannels);
}

MixerAudioDevice::~MixerAudioDevice() {
    // Playback halts before the chunks go, and the chunks are freed while the audio is still open.
    // Mix_FreeChunk releases only the chunk header here; the PCM belongs to the clip or to the
    // converted vector, which clear() lets go afterwards.
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The cache key is the clip's address. Each entry also owns a reference to the clip, so that
// address cannot be reused by another clip while the entry exists. Entries stay until the device
// is destroyed.
Mix_Chunk* MixerAudioDevice::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;
    Chunk c;
    c.clip = clip;
    const auto& pcm = clip->samples();
    const bool sameLayout = rate_ == kSampleRate && format_ == AUDIO_S16SYS && outputChannels_ == 2;
    const int16_t* data = pcm.data();
    size_t bytes = pcm.size() * sizeof(int16_t);
    if (!sameLayout) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 2, kSampleRate, format_,
                              static_cast<Uint8>(outputChannels_), rate_) < 0)
            return nullptr;
        cvt.len = static_cast<int>(bytes);
        // SDL converts in place, so the buffer must hold the largest intermediate size, len *
        // len_mult. For 400 bytes and a multiplier of 2 this gives (800 + 1) / 2 = 400 samples,
        // which is 800 bytes.
        c.converted.resize((bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)) + 1) /
                           sizeof(int16_t));
        std::memcpy(c.converted.data(), pcm.data(), bytes);
        cvt.buf = reinterpret_cast<Uint8*>(c.converted.data());
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return nullptr;
        data = c.converted.data();
        bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
    }
    // The mixer reads the samples in place and never writes them.
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(data)),
                                static_cast<Uint32>(bytes));
    if (!c.chunk) return nullptr;
    Mix_Chunk* chunk = c.chunk;
    // Moving the entry hands over the vector's heap buffer without relocating it, so the sample
    // address held by the chunk stays valid.
    chunks_.emplace(clip.get(), std::move(c));
    return chunk;
}

int MixerAudioDevice::freeChannel(int from, int to) const {
    for (int ch = from; ch < to; ++ch)
        if (!Mix_Playing(ch)) return ch;
    return -1;
}

// A voice that ended by itself keeps its channel here until play reuses that channel, so a result
// of 0 or more does not mean that it is still sounding.
int MixerAudioDevice::channelOf(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return -1;
    const Channel& c = channels_[static_cast<size_t>(it->second)];
    return c.voice == voice ? it->second : -1;
}

VoiceId MixerAudioDevice::play(const std::shared_ptr<const AudioClip>& clip, float volume,
                               bool loop, bool /*oneShot*/) {
    if (!clip || !clip->hasSamples()) return 0;
    Mix_Chunk* chunk = chunkFor(clip);
    if (!chunk) return 0;
    // Loops try channels 0 and 1 first and then share 2 to 31 with the one-shots; a one-shot never
    // takes 0 or 1.
    int ch = loop ? freeChannel(0, kLoopChannels) : -1;
    if (ch < 0) ch = freeChannel(kLoopChannels, kChannels);
    if (ch < 0) return 0;  // every channel busy: this sound is dropped
    // A mixer channel keeps its volume from one sound to the next, so it is set for every start,
    // and before the first sample is mixed.
    Mix_Volume(ch, mixerVolume(volume));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) return 0;
    VoiceId id = next_++;
    Channel& c = channels_[static_cast<size_t>(ch)];
    // Forgetting the channel's previous voice here keeps voices_ at one entry per channel at most.
    if (c.voice) voices_.erase(c.voice);
    c = Channel{id, chunk};
    voices_[id] = ch;
    return id;
}

void MixerAudioDevice::stop(VoiceId voice) {
    int ch = channelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channels_[static_cast<size_t>(ch)] = Channel{};
    voices_.erase(voice);
}

void MixerAudioDevice::setVolume(VoiceId voice, float volume) {
    int ch = channelOf(voice);
    if (ch >= 0) Mix_Volume(ch, mixerVolume(volume));
}

bool MixerAudioDevice::isPlaying(VoiceId voice) const {
    int ch = channelOf(voice);
    return ch >= 0 && Mix_Playing(ch) &&
           Mix_GetChunk(ch) == channels_[static_cast<size_t>(ch)].chunk;
}

std::shared_ptr<AudioClip> MixerAudioDevice::decodeCompressed(const std::string& bytes,
                                                              const std::string& name,
                                                              const std::string& path,
                                                              const std::string& file) {
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk)
        throw engine::Error(file + ": expected an Ogg Vorbis file (" + Mix_GetError() + ")");
    std::vector<int16_t> pcm;
    // The chunk has to be freed on both paths, since convert may throw. Its samples are already in
    // the device's layout, which is why the stored format, channel count and rate go along.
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
