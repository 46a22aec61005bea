/*
 * Turns stderr logging off and keeps the longest line its own sink receives, so one length check
 * at the end covers all of them.
 */
#include "LogWatch.h"

#include "FuzzSupport.h"
#include "platform/base/Log.h"

namespace fuzz {

LogWatch::LogWatch() {
    engine::logging::setStderrEnabled(false);
    sink_ = engine::logging::addSink([this](engine::LogLevel, std::string_view text) {
        if (text.size() > longest_.size()) longest_ = std::string(text);
    });
}

LogWatch::~LogWatch() {
    engine::logging::removeSink(sink_);
}

void LogWatch::check(const char* reader) const {
    checkMessage(longest_, reader);
}

}  // namespace fuzz
