#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"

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
class Game {
public:
    explicit Game(const Options& options);
    ~Game();

    // False when the game could not come up (no display for a window); the reason was printed.
    bool ready() const { return ready_; }

    // Plays until the window closes (or the script / automatic run ends). Exit status.
    int run();

    // What script commands drive (ScriptCommands.h).
    // Runs n headless frames of 1/60 s, fewer when the window closes.
    void runFrames(uint64_t n);
    // Renders the current frame with the software renderer; "" or the reason it failed.
    std::string screenshot(const std::string& path);
    engine::Engine& engine() { return *engine_; }
    ui::GRoot& uiRoot() { return *uiRoot_; }
    backends::Backend& backend() { return *backend_; }
    store::SettingsStore& store() { return *store_; }

private:
    // --battle: after the start-up, the fight scene instead of the loading screen.
    void startBattle();
    void frame(float unscaledDeltaTime);
    void pumpInput();
    void buildLists(render::DrawList& world, render::DrawList& uiList) const;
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
