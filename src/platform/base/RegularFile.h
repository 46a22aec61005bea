#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// Whole-file reads of outside input. Only a regular file is read, and only up to a size limit
// checked before reading: a folder, a FIFO or a device (a link to /dev/zero) is refused rather
// than hanging the game or filling its memory.
class RegularFile {
public:
    // Data tables, packages, scenes, templates, art, fonts, clips and scripts.
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    // The bytes of the file at path; none when there is nothing at the path. Throws
    // engine::Error naming the file when something other than a regular file is there, when it
    // holds more than maxBytes, or when it cannot be read (permissions, an I/O error).
    static std::optional<std::string> read(const std::string& path,
                                           std::size_t maxBytes = kMaxBytes);
};

}  // namespace engine
