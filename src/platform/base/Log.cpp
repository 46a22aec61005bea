#include "platform/base/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace engine {
namespace {

struct LogState {
    int file = -1;
    bool stderrEnabled = true;
    std::map<int, logging::Sink> sinks;
    int nextSinkId = 1;
};

LogState& state() {
    // Built on first use, so logging also works from the constructors of other static objects.
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

void LogAt(LogLevel level, std::string_view message) {
    LogState& s = state();
    if (s.stderrEnabled) {
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(message.size()),
                     message.data());
    }
    if (s.file >= 0) {
        // One write a line: two games appending to one log never cut into each other's lines.
        std::string line = std::string(prefix(level)).append(message).append("\n");
        ssize_t written = ::write(s.file, line.data(), line.size());
        (void)written;  // a full disk costs the log file, never the game
    }
    // Copy so that a sink may add or remove sinks while it runs.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(level, message);
}

void Log(std::string_view message) {
    LogAt(LogLevel::Info, message);
}
void LogWarning(std::string_view message) {
    LogAt(LogLevel::Warning, message);
}
void LogError(std::string_view message) {
    LogAt(LogLevel::Error, message);
}

namespace logging {

void openFile(const std::string& path) {
    LogState& s = state();
    if (s.file >= 0) ::close(s.file);
    s.file = -1;
    if (path.empty()) return;
    // Appended to, never truncated, and only as a file of its own: a link planted at its name is
    // not followed and a FIFO there cannot hold the game up.
    int fd = ::open(path.c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    std::string why = fd >= 0          ? ""
                      : errno == ELOOP ? "it is a link"
                      : errno == ENXIO ? "it is not a file"  // a FIFO nobody reads
                                       : std::strerror(errno);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        fd = -1;
        why = "it is not a file";
    }
    if (fd < 0) {
        LogWarning("log: cannot write " + path + ": " + why +
                   "; the log goes to standard error only");
        return;
    }
    s.file = fd;
}

void setStderrEnabled(bool enabled) {
    state().stderrEnabled = enabled;
}

int addSink(Sink sink) {
    LogState& s = state();
    // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer sink.
    int id = s.nextSinkId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void removeSink(int id) {
    state().sinks.erase(id);
}

}  // namespace logging
}  // namespace engine
