#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Game-facing logging: one line each, to standard error and to the log file when one is open.
void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogAt(LogLevel level, std::string_view message);

namespace logging {

using Sink = std::function<void(LogLevel, std::string_view)>;

// Opens (appends to) the log file; an empty path closes it.
void openFile(const std::string& path);
// Standard error output can be silenced (tests, --balance); sinks and the file still get lines.
void setStderrEnabled(bool enabled);
// Extra receivers of every line; returns an id for removeSink.
int addSink(Sink sink);
void removeSink(int id);

}  // namespace logging
}  // namespace engine
