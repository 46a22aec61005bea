/*
 * Converts WAV data to the clip layout through SDL, and measures Ogg Vorbis data by walking its
 * pages. decodeWav has SDL parse the bytes, then passes the raw buffer to convert and wraps the
 * result in a clip. oggFrames stands apart from that path and yields only a length.
 */
#include "platform/audio/ClipDecoder.h"

#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Tone.h"
#include "platform/base/Error.h"

namespace audio {
namespace {

// Built byte by byte, so host byte order and alignment do not matter: 44 AC 00 00 reads as 44100.
uint32_t readLe32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

uint64_t readLe64(const unsigned char* p) {
    return static_cast<uint64_t>(readLe32(p)) | static_cast<uint64_t>(readLe32(p + 4)) << 32;
}

}  // namespace

std::vector<int16_t> ClipDecoder::convert(const uint8_t* data, size_t bytes, SDL_AudioFormat format,
                                          int channels, int rate, const std::string& file) {
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, 2,
                                  kSampleRate);
    if (built < 0)
        throw engine::Error(file + ": unsupported sample layout (" + std::to_string(channels) +
                            " channels at " + std::to_string(rate) + " Hz): " + SDL_GetError());
    // Zero means the layout already matches, so the bytes are copied as they are; an odd last byte
    // is dropped.
    if (built == 0) {
        std::vector<int16_t> out(bytes / sizeof(int16_t));
        std::memcpy(out.data(), data, out.size() * sizeof(int16_t));
        return out;
    }
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place and may need len_mult times the input size along the way, so the
    // buffer is made that large beforehand.
    std::vector<uint8_t> work(bytes * static_cast<size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, bytes);
    cvt.buf = work.data();
    if (SDL_ConvertAudio(&cvt) != 0)
        throw engine::Error(file + ": sample conversion failed: " + SDL_GetError());
    // Only len_cvt bytes are result. Mono 16-bit input already at the clip rate turns 4 bytes into
    // 8, which is 4 samples or 2 frames.
    std::vector<int16_t> out(static_cast<size_t>(cvt.len_cvt) / sizeof(int16_t));
    std::memcpy(out.data(), work.data(), out.size() * sizeof(int16_t));
    return out;
}

std::shared_ptr<AudioClip> ClipDecoder::decodeWav(const std::string& bytes, const std::string& name,
                                                  const std::string& path,
                                                  const std::string& file) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec layout;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 1 makes SDL close the stream itself, even when loading fails.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &layout, &buffer, &length))
        throw engine::Error(file + ": expected a WAV file (" + SDL_GetError() + ")");
    std::vector<int16_t> pcm;
    try {
        pcm = convert(buffer, length, layout.format, layout.channels, layout.freq, file);
    } catch (...) {
        // SDL owns this allocation and convert may throw, so it is released here as well as on the
        // normal path.
        SDL_FreeWAV(buffer);
        throw;
    }
    SDL_FreeWAV(buffer);
    return std::make_shared<AudioClip>(name, path, std::move(pcm));
}

int64_t ClipDecoder::oggFrames(const std::string& bytes, const std::string& file) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    uint32_t rate = 0;
    uint64_t lastGranule = 0;
    size_t pos = 0;
    int pages = 0;
    // An Ogg page header has 27 fixed bytes, the last of which counts the segment sizes that
    // follow. A header cut off at the end of the data ends the walk.
    while (pos + 27 <= size) {
        if (std::memcmp(data + pos, "OggS", 4) != 0)
            throw engine::Error(file + ": expected an Ogg page at byte " + std::to_string(pos));
        const unsigned char* page = data + pos;
        size_t segments = page[26];
        if (pos + 27 + segments > size) break;
        size_t body = 0;
        // The body length is the sum of the segment sizes: 255, 255 and 40 make 550 bytes.
        for (size_t i = 0; i < segments; ++i) body += page[27 + i];
        const unsigned char* packet = page + 27 + segments;
        if (pages == 0) {
            if (body < 16 || packet + 16 > data + size || std::memcmp(packet, "\x01vorbis", 7) != 0)
                throw engine::Error(
                    file + ": expected a Vorbis identification header in the first Ogg page");
            rate = readLe32(packet + 12);
        }
        uint64_t granule = readLe64(page + 6);
        // All ones marks a page on which no packet ends, so the last real position is kept.
        if (granule != ~0ull) lastGranule = granule;
        ++pages;
        pos += 27 + segments + body;
    }
    if (pages == 0 || rate == 0) throw engine::Error(file + ": expected an Ogg Vorbis file");
    // The granule counts samples per channel at the file's own rate: 22050 of them at 22050 Hz
    // become kSampleRate frames, one second. Adding 0.5 rounds to the nearest frame.
    return static_cast<int64_t>(static_cast<double>(lastGranule) * kSampleRate / rate + 0.5);
}

}  // namespace audio
