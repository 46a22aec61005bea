#include "app/Game.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <system_error>

#include "app/DesignSize.h"
#include "app/Paths.h"
#include "app/Registration.h"
#include "app/ScriptCommands.h"
#include "app/ScriptDriver.h"
#include "arsenal/PlayerControl.h"
#include "foundation/config/DataFolder.h"
#include "foundation/events/EventUtil.h"
#include "platform/audio/AudioDevice.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/WorldPass.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/GRoot.h"
#include "screens/PauseShortcuts.h"
#include "screens/UIManager.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr const char* kStartScene = "GamePrepareScene";
constexpr const char* kBattleScene = "FightScene";
constexpr const char* kLoadingScreen = "LoadingView";

}  // namespace

Game::Game(const Options& options) : options_(options) {
    PlayerControl::invincible = options_.invincible;
    if (options_.seed) {
        engine::SeedSource::fix(*options_.seed);
        engine::Random::InitState(*options_.seed);
    } else {
        engine::Random::InitState(static_cast<uint64_t>(engine::SeedSource::next()));
    }
    registerAllComponents();

    engine::EngineConfig config;
    config.designSize = kDesignSize;
    config.assetsDir = options_.assetsDir.empty() ? defaultAssetsDir() : options_.assetsDir;
    engine_ = std::make_unique<engine::Engine>(config);
    setDataFolder(options_.dataDir);

    std::string saveDir = options_.saveDir.empty() ? store::defaultSaveFolder() : options_.saveDir;
    if (!saveDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(saveDir, ec);
        engine::logging::openFile(joinPath(saveDir, "survivor.log"));
    }
    store_ = std::make_unique<store::SettingsStore>(joinPath(saveDir, "prefs.json"));
    store::SettingsStore::setCurrent(store_.get());

    bool headless = options_.runsHeadless();
    try {
        if (headless)
            backend_ = std::make_unique<backends::HeadlessBackend>(kDesignSize);
        else
            backend_ = std::make_unique<backends::SdlBackend>(
                backends::WindowOptions{.width = static_cast<int>(kDesignSize.x),
                                        .height = static_cast<int>(kDesignSize.y)});
    } catch (const engine::Error& e) {
        std::cerr << "survivor: " << e.what() << '\n';
        return;
    }
    audio::openAudioDevice(headless);

    uiRoot_ = std::make_unique<ui::GRoot>();
    engine::Vec2 size = backend_->outputSize();
    uiRoot_->setOutputSize(static_cast<int>(size.x), static_cast<int>(size.y));
    auto& inputSystem = engine_->service<input::InputSystem>();
    inputSystem.setScreenSize(size);
    inputSystem.setUiHitTest([this](const input::InputEvent& e) { return uiRoot_->handle(e); });
    inputSystem.setObserver([this](const input::InputEvent& e) {
        if (e.type == input::InputEvent::Type::Quit) quit_ = true;
        PauseShortcuts::onInput(e);
    });
    engine_->addFrameHook(engine::FramePhase::AfterUpdate, [this] {
        uiRoot_->update(engine::Time::unscaledDeltaTime(), engine::Time::deltaTime());
    });
    engine::RenderWorld::current().setOutputSize(size);
    // The art of the scene left behind is not wanted in the next one (a battle's in the menus).
    engine_->addSceneHook([this](const std::string&) { backend_->dropTextures(); });

    engine_->loadSceneNow(kStartScene);
    if (options_.battle) startBattle();
    ready_ = true;
}

void Game::startBattle() {
    // The start-up asked for the loading screen as it woke; the battle replaces it at once.
    // A screen class that is not built yet never opened, so there may be nothing to close.
    UIManager::getInstance().closeIfOpen(kLoadingScreen);
    engine_->loadSceneNow(kBattleScene);
}

Game::~Game() {
    EventUtil::setTrace({});
    uiRoot_.reset();
    engine_.reset();
    backend_.reset();
    store::SettingsStore::setCurrent(nullptr);
    engine::logging::openFile("");
}

void Game::pumpInput() {
    std::vector<input::InputEvent> events;
    backend_->pollEvents(events);
    auto& inputSystem = engine_->service<input::InputSystem>();
    // A run driven by a script or the bot shown in a window must not pause when the person
    // watching it clicks elsewhere: its own `focus lost` commands are its focus changes.
    bool driven = !options_.script.empty() || options_.autoplay || !options_.replay.empty();
    for (const auto& e : events) {
        bool focus = e.type == input::InputEvent::Type::FocusLost ||
                     e.type == input::InputEvent::Type::FocusGained;
        if (driven && focus) continue;
        inputSystem.push(e);
    }
}

void Game::frame(float unscaledDeltaTime) {
    pumpInput();
    engine::Vec2 size = backend_->outputSize();
    if (size != engine::RenderWorld::current().outputSize()) {
        engine::RenderWorld::current().setOutputSize(size);
        uiRoot_->setOutputSize(static_cast<int>(size.x), static_cast<int>(size.y));
        engine_->service<input::InputSystem>().setScreenSize(size);
    }
    engine_->runFrame(unscaledDeltaTime);
    if (backend_->presentsFrames()) {
        render::DrawList world;
        render::DrawList uiList;
        buildLists(world, uiList);
        backend_->drawFrame(world, uiList);
        backend_->present();
    }
}

void Game::buildLists(render::DrawList& world, render::DrawList& uiList) const {
    engine::renderWorld(world);
    uiRoot_->render(uiList);
    engine_->service<input::InputSystem>().draw(uiList);
}

void Game::runFrames(uint64_t n) {
    for (uint64_t i = 0; i < n && !quit_; ++i) frame(kHeadlessFrame);
}

std::string Game::screenshot(const std::string& path) {
    render::DrawList world;
    render::DrawList uiList;
    buildLists(world, uiList);
    try {
        backend_->screenshot(world, uiList, path);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

int Game::runScript() {
    const ScriptCommands& commands = ScriptCommands::builtIn();
    if (options_.script == "-") return ScriptDriver(commands, *this, std::cin, std::cout).run();
    std::optional<std::string> text;
    try {
        text = engine::Resources::readFile(options_.script);
    } catch (const std::exception& e) {
        std::cerr << "survivor: cannot read script " << options_.script << ": " << e.what() << '\n';
        return 2;
    }
    if (!text) {
        std::cerr << "survivor: cannot read script " << options_.script << '\n';
        return 2;
    }
    std::istringstream in(*text);
    return ScriptDriver(commands, *this, in, std::cout).run();
}

int Game::runWindow() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!quit_) {
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        frame(dt);
    }
    return 0;
}

int Game::run() {
    if (!ready_) return 1;
    if (!options_.screenshot.empty()) {
        runFrames(options_.frames);
        std::string error = screenshot(options_.screenshot);
        if (!error.empty()) {
            std::cerr << "survivor: " << error << '\n';
            return 1;
        }
        return 0;
    }
    if (!options_.script.empty()) return runScript();
    if (options_.runsHeadless()) {
        while (!quit_) frame(kHeadlessFrame);
        return 0;
    }
    return runWindow();
}
