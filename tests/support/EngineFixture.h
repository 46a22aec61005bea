#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

namespace testsupport {

constexpr float kFrame = 1.0f / 60.0f;
// The game's design size, as the app gives it to the engine.
constexpr engine::Vec2 kDesignSize{1334, 750};

inline engine::EngineConfig engineConfig(std::string assetsDir) {
    return engine::EngineConfig{std::move(assetsDir), kDesignSize};
}

// A fresh headless engine per test, stepped with the fixed frame of 1/60 s.
class EngineTest : public ::testing::Test {
protected:
    explicit EngineTest(std::string assetsDir = std::string(SURVIVOR_SOURCE_DIR) + "/assets")
        : engine_(engineConfig(std::move(assetsDir))) {}

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine_.runFrame(dt);
    }
    // Runs frames until at least `seconds` of unscaled time passed.
    void seconds(float s) {
        int n = static_cast<int>(s / kFrame + 0.999f);
        frames(n);
    }

    engine::Engine engine_;
};

// Collects every log line while alive.
class LogCapture {
public:
    LogCapture() {
        id_ = engine::logging::addSink([this](engine::LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { engine::logging::removeSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

    int count(const std::string& needle) const {
        int n = 0;
        for (auto& l : lines)
            if (l.text.find(needle) != std::string::npos) ++n;
        return n;
    }
    bool contains(const std::string& needle) const { return count(needle) > 0; }

private:
    int id_ = 0;
};

}  // namespace testsupport
