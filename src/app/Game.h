#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ScriptDriver.h"

namespace engine {
class Engine;
}

// The running game: the engine, its services and the backend, put together once for a run.
class Game : public ScriptHost {
public:
    explicit Game(const Options& options);
    ~Game() override;

    // Plays until the window closes (or the script / automatic run ends). Exit status.
    int run();

    // ScriptHost
    void runFrames(int n) override;
    double unscaledTime() const override;
    double gameTime() const override;
    std::string command(const std::string& name, const std::vector<std::string>& args,
                        std::string& output) override;

private:
    void frame(float unscaledDeltaTime);
    std::string dumpState() const;
    int runScript();

    Options options_;
    std::unique_ptr<engine::Engine> engine_;
    bool quit_ = false;
};
