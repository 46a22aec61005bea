#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whole-file writes of what the game makes (the save, recordings, screenshots, balance plots).
// Nothing but the file itself is ever changed, whatever lies in its folder: the bytes go to a
// temporary of its own beside it ("<file>.tmp-<process>-<n>", created only where nothing is, so
// a link planted at that name is never followed), and the temporary is renamed over the file
// (a link planted at the file's own name is replaced, not followed). A failed write leaves the
// old file as it was and no temporary. A device or FIFO at the name (/dev/stdout, /dev/full) is
// written in place, never created or truncated.
class OutputFile {
public:
    // Throws engine::Error "cannot write PATH: reason". With synced, the bytes and the rename
    // reach the disk before it returns (a save must survive a power cut).
    static void write(const std::string& path, std::string_view bytes, bool synced = false);

    // Throws engine::Error as write would when no file can be made at path (a folder there, a
    // folder that is missing or cannot be written): a recording hears of it before the run.
    static void checkWritable(const std::string& path);

    // The prefix of every temporary write makes for path; one left by a killed process starts
    // with it.
    static std::string temporaryPrefix(const std::string& path);
};

}  // namespace engine
