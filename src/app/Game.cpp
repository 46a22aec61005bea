#include "app/Game.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

#include "app/DesignSize.h"
#include "app/Paths.h"
#include "app/Registration.h"
#include "foundation/config/DataFolder.h"
#include "foundation/events/EventUtil.h"
#include "platform/audio/AudioDevice.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Joystick.h"
#include "platform/json/Json.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/WorldPass.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/ScreenDirectory.h"
#include "platform/ui/UIDriver.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr const char* kStartScene = "GamePrepareScene";

// Clock values to the millisecond; whole numbers print without a fraction ("timeScale": 1).
json::Value rounded(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    if (r == std::floor(r) && std::fabs(r) < 1e15) return static_cast<int64_t>(r);
    return r;
}

// Every key of the store with its stored value (strings as stored).
json::Value prefsJson(const store::SettingsStore& prefs) {
    json::Value v = json::Value::object();
    for (const std::string& key : prefs.keys()) {
        switch (prefs.kindOf(key)) {
            case store::SettingsStore::Kind::Int:
                v[key] = prefs.GetInt(key);
                break;
            case store::SettingsStore::Kind::Float:
                v[key] = prefs.GetFloat(key);
                break;
            case store::SettingsStore::Kind::String:
                v[key] = prefs.GetString(key);
                break;
            case store::SettingsStore::Kind::None:
                break;
        }
    }
    return v;
}

bool toFloat(const std::string& s, float& out) {
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

input::Joystick* findJoystick() {
    engine::GameObject* o = engine::GameObject::Find("New Joystick");
    return o ? o->getComponent<input::Joystick>() : nullptr;
}

}  // namespace

Game::Game(const Options& options) : options_(options) {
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
    });
    engine_->addFrameHook(engine::FramePhase::AfterUpdate, [this] {
        uiRoot_->update(engine::Time::unscaledDeltaTime(), engine::Time::deltaTime());
    });
    engine::RenderWorld::current().setOutputSize(size);

    engine_->loadSceneNow(kStartScene);
    ready_ = true;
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
    for (const auto& e : events) inputSystem.push(e);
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

void Game::runFrames(int n) {
    for (int i = 0; i < n && !quit_; ++i) frame(kHeadlessFrame);
}

double Game::unscaledTime() const {
    return engine_->unscaledTime();
}
double Game::gameTime() const {
    return engine_->time();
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

std::string Game::dumpState() const {
    json::Value v = json::Value::object();
    v["frame"] = engine_->frameCount();
    v["time"] = rounded(engine_->time());
    v["unscaledTime"] = rounded(engine_->unscaledTime());
    v["timeScale"] = rounded(engine_->timeScale());
    v["scene"] = engine_->sceneName().empty() ? json::Value() : json::Value(engine_->sceneName());
    json::Value screens = json::Value::array();
    for (const std::string& s : ui::ScreenDirectory::current().openScreens()) screens.push_back(s);
    v["screens"] = screens;
    v["battle"] = nullptr;
    v["player"] = nullptr;
    v["hud"] = nullptr;
    v["prefs"] = prefsJson(*store_);
    return json::write(v);
}

// PATH = screen class name, then child names ("StartView/n32", "ChapterView/list/#1").
static ui::GObject* resolveUiPath(const std::string& path, std::string& error) {
    auto slash = path.find('/');
    std::string screen = path.substr(0, slash);
    ui::GComponent* view = ui::ScreenDirectory::current().view(screen);
    if (!view) {
        error = "no open screen '" + screen + "'";
        return nullptr;
    }
    if (slash == std::string::npos) return view;
    ui::GObject* found = ui::UIDriver::find(*view, path.substr(slash + 1), &error);
    if (!found && error.empty()) error = "no element " + path;
    return found;
}

std::string Game::uiCommand(const std::string& name, const std::vector<std::string>& args,
                            std::string& output) {
    if (name == "click") {
        if (args.size() != 1) return "click needs a PATH";
        std::string error;
        ui::GObject* target = resolveUiPath(args[0], error);
        if (!target) return "click " + args[0] + ": " + error;
        if (auto failure = ui::UIDriver::click(*uiRoot_, *target))
            return "click " + args[0] + ": " + *failure;
        return {};
    }
    if (name == "tap") {
        float x = 0, y = 0;
        if (args.size() != 2 || !toFloat(args[0], x) || !toFloat(args[1], y))
            return "tap needs X Y";
        ui::UIDriver::tap(*uiRoot_, {x, y});
        return {};
    }
    // dump ui PATH
    if (args.size() != 2) return "dump ui needs a PATH";
    std::string error;
    ui::GObject* target = resolveUiPath(args[1], error);
    if (!target) return "dump ui " + args[1] + ": " + error;
    output = json::write(ui::UIDriver::dump(*target, args[1]));
    return {};
}

std::string Game::joystickCommand(const std::string& name, const std::vector<std::string>& args) {
    input::Joystick* stick = findJoystick();
    if (!stick) return name + ": no joystick control \"New Joystick\" in this scene";
    if (name == "release") {
        stick->scriptRelease();
        return {};
    }
    float x = 0, y = 0;
    if (args.size() != 2 || !toFloat(args[0], x) || !toFloat(args[1], y))
        return "joystick needs X Y";
    stick->scriptMove({x, y});
    return {};
}

std::string Game::command(const std::string& name, const std::vector<std::string>& args,
                          std::string& output) {
    if (name == "dump") {
        if (args.empty()) {
            output = dumpState();
            return {};
        }
        if (args[0] == "ui") return uiCommand(name, args, output);
        if (args[0] == "enemies")
            return "dump enemies: needs the battle, which this build does not have yet";
        return "unknown dump '" + args[0] + "'";
    }
    if (name == "give" || name == "damage" || name == "spawn")
        return name + ": needs the battle, which this build does not have yet";
    if (name == "click" || name == "tap") return uiCommand(name, args, output);
    if (name == "joystick" || name == "release") return joystickCommand(name, args);
    if (name == "screenshot") {
        if (args.size() != 1) return "screenshot needs a FILE";
        return screenshot(args[0]);
    }
    if (name == "key") {
        if (args.size() != 1) return "key needs a NAME";
        auto& inputSystem = engine_->service<input::InputSystem>();
        input::InputEvent e;
        e.key = args[0];
        e.type = input::InputEvent::Type::KeyDown;
        inputSystem.push(e);
        e.type = input::InputEvent::Type::KeyUp;
        inputSystem.push(e);
        return {};
    }
    if (name == "focus") {
        if (args.size() != 1 || (args[0] != "lost" && args[0] != "gained"))
            return "focus needs lost or gained";
        input::InputEvent e;
        e.type = args[0] == "lost" ? input::InputEvent::Type::FocusLost
                                   : input::InputEvent::Type::FocusGained;
        engine_->service<input::InputSystem>().push(e);
        return {};
    }
    if (name == "trace") {
        if (args.size() != 2 || args[0] != "events" || (args[1] != "on" && args[1] != "off"))
            return "trace needs: events on|off";
        if (args[1] == "on") {
            EventUtil::setTrace([](std::string_view eventType, const Boxed& payload) {
                std::cout << EventUtil::traceLine(eventType, payload) << '\n';
            });
        } else {
            EventUtil::setTrace({});
        }
        return {};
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
