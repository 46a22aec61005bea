#include "app/Game.h"

#include <cmath>
#include <fstream>
#include <iostream>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/json/Json.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

double rounded(double v) { return std::round(v * 1000.0) / 1000.0; }

}  // namespace

Game::Game(const Options& options) : options_(options) {
    if (options_.seed) {
        engine::SeedSource::fix(*options_.seed);
        engine::Random::InitState(*options_.seed);
    } else {
        engine::Random::InitState(static_cast<uint64_t>(engine::SeedSource::next()));
    }
    engine::EngineConfig config;
    config.assetsDir = options_.assetsDir.empty() ? "assets" : options_.assetsDir;
    engine_ = std::make_unique<engine::Engine>(config);
}

Game::~Game() = default;

void Game::frame(float unscaledDeltaTime) { engine_->runFrame(unscaledDeltaTime); }

void Game::runFrames(int n) {
    for (int i = 0; i < n && !quit_; ++i) frame(kHeadlessFrame);
}

double Game::unscaledTime() const { return engine_->unscaledTime(); }
double Game::gameTime() const { return engine_->time(); }

std::string Game::dumpState() const {
    json::Value v = json::Value::object();
    v["frame"] = engine_->frameCount();
    v["time"] = rounded(engine_->time());
    v["unscaledTime"] = rounded(engine_->unscaledTime());
    v["timeScale"] = engine_->timeScale();
    v["scene"] = engine_->sceneName().empty() ? json::Value() : json::Value(engine_->sceneName());
    v["screens"] = nullptr;
    v["battle"] = nullptr;
    v["player"] = nullptr;
    v["hud"] = nullptr;
    v["prefs"] = nullptr;
    return json::write(v);
}

std::string Game::command(const std::string& name, const std::vector<std::string>& args, std::string& output) {
    if (name == "dump") {
        if (args.empty()) {
            output = dumpState();
            return {};
        }
    }
    return "unknown command '" + name + "'";
}

int Game::runScript() {
    if (options_.script == "-") {
        ScriptDriver driver(*this, std::cin, std::cout);
        return driver.run();
    }
    std::ifstream file(options_.script);
    if (!file) {
        std::cerr << "survivor: cannot read script " << options_.script << '\n';
        return 2;
    }
    ScriptDriver driver(*this, file, std::cout);
    return driver.run();
}

int Game::run() {
    if (!options_.script.empty()) return runScript();
    if (options_.runsHeadless()) {
        while (!quit_) frame(kHeadlessFrame);
        return 0;
    }
    std::cerr << "survivor: no display available; try --headless\n";
    return 1;
}
