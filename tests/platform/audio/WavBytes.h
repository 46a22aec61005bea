#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

// The bytes of a WAV file: 16-bit PCM at the given rate and channel count, a quiet square wave.
inline std::string wavBytes(int rate, int channels, int frames) {
    auto le = [](std::string& out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    const auto dataBytes = static_cast<uint32_t>(frames * channels * 2);
    std::string out = "RIFF";
    le(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    le(out, 16, 4);
    le(out, 1, 2);  // PCM
    le(out, static_cast<uint32_t>(channels), 2);
    le(out, static_cast<uint32_t>(rate), 4);
    le(out, static_cast<uint32_t>(rate * channels * 2), 4);
    le(out, static_cast<uint32_t>(channels * 2), 2);
    le(out, 16, 2);
    out += "data";
    le(out, dataBytes, 4);
    for (int i = 0; i < frames * channels; ++i)
        le(out, static_cast<uint16_t>((i / 50) % 2 ? 4000 : -4000), 2);
    return out;
}

}  // namespace testsupport
