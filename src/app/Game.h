#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ScriptDriver.h"

namespace backends {
class Backend;
}
namespace engine {
class Engine;
}
namespace render {
class DrawList;
}
namespace store {
class SettingsStore;
}
namespace ui {
class GRoot;
}

// The running game: the engine, its services and the backend, put together once for a run.
class Game : public ScriptHost {
public:
    explicit Game(const Options& options);
    ~Game() override;

    // False when the game could not come up (no display for a window); the reason was printed.
    bool ready() const { return ready_; }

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
    void pumpInput();
    void buildLists(render::DrawList& world, render::DrawList& uiList) const;
    std::string screenshot(const std::string& path);
    std::string dumpState() const;
    std::string uiCommand(const std::string& name, const std::vector<std::string>& args,
                          std::string& output);
    std::string joystickCommand(const std::string& name, const std::vector<std::string>& args);
    int runScript();
    int runWindow();

    Options options_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<store::SettingsStore> store_;
    std::unique_ptr<backends::Backend> backend_;
    std::unique_ptr<ui::GRoot> uiRoot_;
    bool ready_ = false;
    bool quit_ = false;
};
