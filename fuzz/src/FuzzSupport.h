#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Helpers shared by the fuzz targets.
namespace fuzz {

// Longest error or log line a reader may produce, in bytes: a message names the file and the
// place and cuts any value it quotes, so only a reader that echoes its input comes near this.
inline constexpr std::size_t kMessageLimit = 4096;

inline std::string_view asText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Writes bytes to path, making the folders above it.
void writeFile(const std::filesystem::path& path, std::string_view bytes);
std::string readFile(const std::filesystem::path& path);

// Throws std::logic_error when a reader's message is longer than kMessageLimit.
void checkMessage(std::string_view message, std::string_view reader);

// Every component class of the game known to templates and scenes (once per process).
void registerComponentsOnce();

// The assets folder of the source tree, for targets that look up shipped templates and art.
std::string sourceAssetsDir();

}  // namespace fuzz
