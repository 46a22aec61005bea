/*
 * Sends each message to stderr, to an optional log file and to registered sinks, in that order.
 * One LogState, reached through state(), holds these targets; the functions in logging change it
 * and LogAt reads it for each message.
 */
#include "platform/base/Log.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::ofstream file;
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
        // A string_view need not end in a null byte, so the length is passed along.
        std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(message.size()),
                     message.data());
    }
    if (s.file.is_open()) {
        s.file << prefix(level) << message << '\n';
        // Flushed per message so that the lines survive a crash.
        s.file.flush();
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
    if (s.file.is_open()) s.file.close();
    // Appends to an existing file; an empty path just closes the current one.
    if (!path.empty()) s.file.open(path, std::ios::app);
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
