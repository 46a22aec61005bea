/*
 * Carries one game from start-up to exit status. The constructor wires up the store, backend, UI
 * and input and loads the first scene; run() then picks one way to drive the game, and the drivers
 * advance it through frame(), which takes input, steps the engine and draws. `framesRun_` is the
 * clock they share: it stamps what the recorder writes, and playBack() hands each entry back at
 * the same count. A constructor that stops early leaves `ready_` unset, and run() then returns
 * `notReadyStatus_` without playing.
 */
#include "app/Game.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

#include "app/AutoplayBot.h"
#include "app/DataChecksum.h"
#include "app/DesignSize.h"
#include "app/InputLog.h"
#include "app/InputRecorder.h"
#include "app/Paths.h"
#include "app/Registration.h"
#include "app/ScriptCommands.h"
#include "app/ScriptDriver.h"
#include "app/StateDump.h"
#include "app/StopSignal.h"
#include "app/StoreSnapshot.h"
#include "arsenal/PlayerControl.h"
#include "foundation/config/DataFolder.h"
#include "foundation/events/EventUtil.h"
#include "foundation/save/GameLanguage.h"
#include "foundation/startup/GameStart.h"
#include "platform/audio/AudioDevice.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/sdl/SdlBackend.h"
#include "platform/base/Error.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Joystick.h"
#include "platform/json/Json.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/WorldPass.h"
#include "platform/store/SettingsStore.h"
#include "platform/target/Target.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/GTextField.h"
#include "platform/ui/UIDriver.h"
#include "platform/ui/UIPackage.h"
#include "screens/PauseShortcuts.h"
#include "screens/UIManager.h"

namespace {

// The step in seconds of the runs that must repeat: scripts, the bot, headless runs and recorded
// games. A replay starts with it too.
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr int kScriptFinger = 91;  // a touch of its own for script drags, apart from the mouse
constexpr const char* kStartScene = "GamePrepareScene";
constexpr const char* kBattleScene = "FightScene";
constexpr const char* kLoadingScreen = "LoadingView";
// Above every screen, below the toasts.
constexpr int kNoticeLayer = 99998;

}  // namespace

// The order of the steps matters: random sources are fixed before any scene loads, the engine
// exists before anything asks it for services, and the output size is known before the first
// screen is built. Each early return leaves the object destructible but not ready to play.
Game::Game(const Options& options) : options_(options) {
    current_ = this;
    PlayerControl::invincible = options_.invincible;
    GameLanguage::SetForRun(options_.lang);
    // A recorded run must be repeatable: without --seed it fixes one and writes it down.
    if (!options_.record.empty() && !options_.seed)
        options_.seed = static_cast<uint64_t>(engine::SeedSource::next());
    // A given seed fixes both the source of seeds and the game's generator; otherwise the
    // generator takes a fresh seed from that source. Seeding has to come before the start scene is
    // loaded, or numbers drawn while it loads would differ from run to run.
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
        // The error code keeps a folder that cannot be created from throwing, so start-up goes on.
        std::error_code ec;
        std::filesystem::create_directories(saveDir, ec);
        engine::logging::openFile(joinPath(saveDir, "survivor.log"));
    }
    store_ = std::make_unique<store::SettingsStore>(joinPath(saveDir, "prefs.json"));
    store::SettingsStore::setCurrent(store_.get());
    // One game per profile. A person at a second window plays on without saving and is told so
    // on screen; a script, the bot or a screenshot run would not do what it was started for, so
    // it stops here with a status of its own.
    if (store_->inUseByAnotherGame() && !options_.playerAtWindow()) {
        std::cerr << "survivor: the profile in " << (saveDir.empty() ? "." : saveDir)
                  << " is in use by another game; run this one when that one has ended, or "
                     "with another --save-dir\n";
        notReadyStatus_ = kProfileInUse;
        return;
    }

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

    if (options_.outputWidth > 0 && options_.outputHeight > 0)
        fixedOutput_ = engine::Vec2{options_.outputWidth, options_.outputHeight};
    uiRoot_ = std::make_unique<ui::GRoot>();
    auto& inputSystem = engine_->service<input::InputSystem>();
    // The callbacks and hooks below capture `this`, so they must not run once the destructor has
    // begun to drop the members they use.
    inputSystem.setUiHitTest([this](const input::InputEvent& e) { return uiRoot_->handle(e); });
    inputSystem.setObserver([this](const input::InputEvent& e) {
        if (e.type == input::InputEvent::Type::Quit) quit_ = true;
        // The recorder gets the transform from pixels to design points as it is at this moment. A
        // replay turns the points back with its own transform, so a touch lands on the same button
        // in an output of another size.
        if (recorder_) recorder_->event(framesRun_, e, uiRoot_->pixelTransform().inverse());
        PauseShortcuts::onInput(e);
    });
    // Runs inside the engine's frame, after the objects' update, so the UI works on this frame's
    // state. It gets both the real step and the step of game time.
    engine_->addFrameHook(engine::FramePhase::AfterUpdate, [this] {
        uiRoot_->update(engine::Time::unscaledDeltaTime(), engine::Time::deltaTime());
    });
    // The size is applied before the first scene loads. frame() compares against it later, so an
    // unchanged size causes neither a new layout nor an entry in the recording.
    applyOutputSize(outputSize());
    // The art of the scene left behind is not wanted in the next one (a battle's in the menus).
    engine_->addSceneHook([this](const std::string&) { backend_->dropTextures(); });

    // Only a person at a window gets this far with a profile in use; the other runs returned
    // above.
    if (store_->inUseByAnotherGame()) showNotSavingNotice(saveDir.empty() ? "." : saveDir);

    // Recording starts before the first scene is loaded, so the stored settings in its header are
    // those from before the game could change them.
    if (!options_.record.empty() && !startRecording()) return;
    engine_->loadSceneNow(kStartScene);
    // The faults are asked for after the start scene has loaded, and before any battle is begun on
    // faulty tables.
    if (!GameStart::dataFaults().empty()) {
        refuseData();
        return;
    }
    // The battle scene follows the start scene and does not replace it, because start-up has to
    // run first.
    if (options_.battle) startBattle();
    ready_ = true;
}

// Expects at least one fault. `ready_` stays unset afterwards, so run() ends without a frame.
void Game::refuseData() {
    recorder_.reset();  // nothing was played: no recording
    const std::vector<DataProblem>& faults = GameStart::dataFaults();
    const std::string counted =
        " has " + std::to_string(faults.size()) + (faults.size() == 1 ? " fault" : " faults");
    std::cerr << "survivor: the data folder " << dataFolder() << counted
              << " (above; survivor --check-data lists them): the game does not start with it\n";
    // Runs without a person at the window have their answer on standard error and stop here.
    if (!options_.playerAtWindow()) return;
    // The person at the window sees why it closes: the first faults are listed below the line.
    constexpr std::size_t kShown = 12;
    std::string text =
        "The data folder " + dataFolder() + counted + ": the game does not start with it";
    // With 15 faults the message lists 12 and ends in "... and 3 more"; with exactly 12 there is
    // no such line.
    for (std::size_t i = 0; i < faults.size() && i < kShown; ++i) text += "\n" + faults[i].text();
    if (faults.size() > kShown)
        text += "\n... and " + std::to_string(faults.size() - kShown) +
                " more (survivor --check-data lists them all)";
    backend_->showError("幸存者", text);
}

void Game::showNotSavingNotice(const std::string& folder) {
    auto notice = std::make_unique<ui::GTextField>();
    notice->name = "NotSavingNotice";
    // Where the other game is: its profile's folder, or (in a browser) another tab.
    const std::string where = target::profileHolderHint(folder);
    // The translated text needs the UI package; when it is not loaded, a fixed English line stands
    // in. An empty `where` selects the text that speaks of a tab and not of a folder.
    if (const ui::UIPackage* assembly = ui::UIPackage::GetByName("Assembly")) {
        const std::string name = where.empty() ? "notSavingTab" : "notSaving";
        notice->setKeyedText(assembly->textKey(name), assembly->text(name), where);
    } else {
        notice->setText("Not saving: another game has this profile. " + where);
    }
    // One line along the bottom edge, right-aligned: clear of the chapter hint, the reward
    // screens' buttons and the battle's controls (a screen's own lowest lines are higher).
    notice->setAlign(ui::AlignH::Right);
    notice->setFontSize(20);
    notice->setColor({1.0f, 0.86f, 0.45f, 1.0f});
    notice->setOutline(2, {0.1f, 0.07f, 0.15f, 1.0f});
    // The notice lies above the screens, so it must let touches through to the controls beneath
    // it.
    notice->setTouchable(false);
    // With its pivot in the bottom right corner and used as the anchor, the position below is that
    // of this corner: (1318, 746) in design pixels. A longer folder name therefore grows to the
    // left and stays on screen.
    notice->SetPivot(1.0f, 1.0f, true);
    notice->SetXY(kDesignSize.x - 16, kDesignSize.y - 4);
    ui::GObject* shown = uiRoot_->AddChild(std::move(notice));
    uiRoot_->SetChildIndex(shown, kNoticeLayer);
}

void Game::startBattle() {
    // The start-up asked for the loading screen as it woke; the battle replaces it at once.
    // A screen class that is not built yet never opened, so there may be nothing to close.
    UIManager::getInstance().closeIfOpen(kLoadingScreen);
    engine_->loadSceneNow(kBattleScene);
}

// The parts are dropped in a chosen order, not the one the members are declared in: UI, then
// engine, then backend. The trace is global and goes first, so events raised during the teardown
// print nothing.
Game::~Game() {
    // Cleared only when it still points here, so that a Game made later keeps its place.
    if (current_ == this) current_ = nullptr;
    EventUtil::setTrace({});
    uiRoot_.reset();
    engine_.reset();
    backend_.reset();
    // The store itself lives until the members are destroyed after this body; clearing the pointer
    // now keeps it from outliving the store.
    store::SettingsStore::setCurrent(nullptr);
    engine::logging::openFile("");
}

// A scripted run is not among these: clicks in its window still reach the game, and pumpInput()
// drops only its focus changes.
bool Game::ignoresWindowInput() const {
    return options_.autoplay || !options_.replay.empty() || options_.balance > 0;
}

void Game::pumpInput() {
    std::vector<input::InputEvent> events;
    backend_->pollEvents(events);
    auto& inputSystem = engine_->service<input::InputSystem>();
    // A run driven by a script or the bot shown in a window must not pause when the person
    // watching it clicks elsewhere: its own `focus lost` commands are its focus changes. The
    // bot and a replay take nothing from the window but its closing: their runs must come out
    // the same however the window is handled.
    bool driven = !options_.script.empty() || ignoresWindowInput();
    for (const auto& e : events) {
        bool focus = e.type == input::InputEvent::Type::FocusLost ||
                     e.type == input::InputEvent::Type::FocusGained;
        if (driven && focus) continue;
        // Quit has to pass: it reaches the observer set in the constructor, which sets `quit_`,
        // and without it the window could not end such a run.
        if (ignoresWindowInput() && e.type != input::InputEvent::Type::Quit) continue;
        inputSystem.push(e);
    }
}

// Advances the game by one step. Recorder entries made in here carry the count before it is
// raised, so the first frame is number 0, and input pushed before the call belongs to this frame.
void Game::frame(float unscaledDeltaTime) {
    using Clock = std::chrono::steady_clock;
    auto start = recordingTimes_ ? Clock::now() : Clock::time_point{};
    if (stopsignal::requested()) quit_ = true;  // the loops end as for a closed window
    // The step is written only when it differs from the last one, so a run with a fixed step does
    // not add an entry for each frame.
    if (recorder_ && unscaledDeltaTime != lastStep_)
        recorder_->frameStep(framesRun_, unscaledDeltaTime);
    lastStep_ = unscaledDeltaTime;
    pumpInput();
    // Read after the window's events and before the engine runs, so a new size already holds for
    // this frame's layout.
    engine::Vec2 size = outputSize();
    if (size != engine::RenderWorld::current().outputSize()) {
        applyOutputSize(size);
        if (recorder_) recorder_->outputSize(framesRun_, size);
    }
    engine_->runFrame(unscaledDeltaTime);
    ++framesRun_;
    auto simulated = recordingTimes_ ? Clock::now() : Clock::time_point{};
    // A backend that shows nothing is spared the draw lists; screenshot() builds its own when a
    // picture is wanted.
    if (backend_->presentsFrames()) {
        render::DrawList world;
        render::DrawList uiList;
        buildLists(world, uiList);
        backend_->drawFrame(world, uiList);
        backend_->present();
    }
    if (recordingTimes_) {
        auto drawn = Clock::now();
        frameTimes_.push_back(
            {std::chrono::duration<float, std::milli>(simulated - start).count(),
             std::chrono::duration<float, std::milli>(drawn - simulated).count()});
    }
}

// Input controls are added to the UI list after the UI itself, so they are drawn over it.
void Game::buildLists(render::DrawList& world, render::DrawList& uiList) const {
    engine::renderWorld(world);
    uiRoot_->render(uiList);
    engine_->service<input::InputSystem>().draw(uiList);
}

// May run fewer than `n` frames: a closed window or a stop signal sets `quit_` and ends the loop
// early.
void Game::runFrames(uint64_t n) {
    for (uint64_t i = 0; i < n && !quit_; ++i) frame(kHeadlessFrame);
}

// Draws the present state without advancing it. A failure comes back as text and an empty string
// means success, so callers have to test the result.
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
    // Standard input is handed over as a stream. A file is read whole before the first command
    // runs, so one that cannot be read gives status 2 with nothing played.
    if (options_.script == "-") return ScriptDriver(commands, *this, std::cin, std::cout).run();
    std::optional<std::string> text;
    try {
        text = engine::Resources::readFile(options_.script);
    } catch (const std::exception& e) {
        std::cerr << "survivor: cannot read script " << options_.script << ": " << e.what() << '\n';
        return 2;
    }
    // A read can fail in two ways, by an exception or by an empty result, and both end in the same
    // status.
    if (!text) {
        std::cerr << "survivor: cannot read script " << options_.script << '\n';
        return 2;
    }
    std::istringstream in(*text);
    return ScriptDriver(commands, *this, in, std::cout).run();
}

int Game::runWindow() {
    // A recorded game in a window takes fixed steps paced to real time, so that its recording
    // holds the input alone and not one frame step a frame.
    if (recorder_) {
        while (!quit_) {
            frame(kHeadlessFrame);
            paceFrame();
        }
        return 0;
    }
    // The frame callback tests `quit_` only after it has run a frame, so a game already told to
    // stop must not enter the loop.
    if (quit_) return 0;
    using Clock = std::chrono::steady_clock;
    // `last` lives inside the lambda and carries the time from one call to the next, which is why
    // the lambda is mutable. The steady clock never runs backwards, so a step cannot be negative
    // when the system time is changed.
    target::runFrameLoop([this, last = Clock::now()]() mutable {
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        frame(dt);
        return !quit_;
    });
    return 0;
}

// Looks the control up anew on each call, since a scene change replaces the objects. It throws in
// a scene without the stick; `what` names the caller in the message.
input::Joystick& Game::joystick(const char* what) const {
    engine::GameObject* o = engine::GameObject::Find("New Joystick");
    input::Joystick* stick = o ? o->getComponent<input::Joystick>() : nullptr;
    if (!stick)
        throw engine::Error(std::string(what) +
                            ": no joystick control \"New Joystick\" in this scene");
    return *stick;
}

void Game::moveStick(engine::Vec2 vector) {
    // The stick moves first and is recorded second: when the lookup throws, no entry is written
    // for a move that never happened.
    joystick("joystick").scriptMove(vector);
    if (recorder_) recorder_->stick(framesRun_, vector);
}

void Game::releaseStick() {
    joystick("release").scriptRelease();
    if (recorder_) recorder_->release(framesRun_);
}

std::optional<std::string> Game::clickUi(ui::GObject& target) {
    engine::Vec2 pixel;
    std::optional<std::string> failure = ui::UIDriver::click(*uiRoot_, target, &pixel);
    // Only a click that worked is recorded, and as a point in design pixels, not as the object's
    // name. The replay taps the same place.
    if (!failure && recorder_)
        recorder_->touch(framesRun_, uiRoot_->pixelTransform().inverse().apply(pixel));
    return failure;
}

bool Game::tapUi(engine::Vec2 designPoint) {
    // Recorded before the tap and whatever it hits, so a replay repeats the taps that found
    // nothing as well.
    if (recorder_) recorder_->touch(framesRun_, designPoint);
    return ui::UIDriver::tap(*uiRoot_, designPoint);
}

// Plays a drag as a press, a row of moves and a release, each followed by one frame, so it takes
// two frames more than it has moves. It has a pointer id of its own and does not mix with the
// mouse.
void Game::dragTouch(engine::Vec2 from, engine::Vec2 to, float seconds) {
    auto& inputSystem = engine_->service<input::InputSystem>();
    const ui::Affine toPixels = uiRoot_->pixelTransform();
    auto touch = [&](input::InputEvent::Type type, engine::Vec2 at) {
        input::InputEvent e;
        e.type = type;
        e.pointerId = kScriptFinger;
        e.position = toPixels.apply(at);
        inputSystem.push(e);
        runFrames(1);
    };
    // The slack keeps float error from adding a move: 0.5 seconds is 30 moves and so 32 frames.
    // Zero seconds still gives one move, which also keeps the division below from dividing by
    // zero.
    const int moves = std::max(1, static_cast<int>(std::ceil(seconds / kHeadlessFrame - 1e-3f)));
    touch(input::InputEvent::Type::PointerDown, from);
    for (int i = 1; i <= moves; ++i)
        touch(input::InputEvent::Type::PointerMove,
              from + (to - from) * (static_cast<float>(i) / static_cast<float>(moves)));
    touch(input::InputEvent::Type::PointerUp, to);
}

// Keeps a script command in the recording with its frame, so that applyReplayEntry() can run it
// again. Without a recorder nothing happens.
void Game::stateCommandRan(const std::vector<std::string>& words) {
    if (recorder_) recorder_->command(framesRun_, words);
}

// A fixed size, given by the options or by a replay entry, wins over the backend's. frame()
// notices the change and applies it.
engine::Vec2 Game::outputSize() const {
    return fixedOutput_ ? *fixedOutput_ : backend_->outputSize();
}

// The world, the UI and the input have to hold the same size; if one lagged behind, touches would
// miss the buttons as drawn.
void Game::applyOutputSize(engine::Vec2 pixels) {
    engine::RenderWorld::current().setOutputSize(pixels);
    uiRoot_->setOutputSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    engine_->service<input::InputSystem>().setScreenSize(pixels);
}

// Needs `options_.seed` to be set, which the constructor sees to before it calls this. The header
// holds what the run starts from: seed, data checksum, flags, stored settings and output size.
bool Game::startRecording() {
    InputLog header;
    header.seed = *options_.seed;
    header.dataChecksum = dataChecksum(dataFolder(), engine::Resources::assetsDir());
    header.battle = options_.battle;
    header.invincible = options_.invincible;
    header.prefs = json::write(storeSlots(*store_));
    header.outputSize = outputSize();
    try {
        recorder_ = std::make_unique<InputRecorder>(options_.record, std::move(header));
    } catch (const std::exception& e) {
        std::cerr << "survivor: " << e.what() << '\n';
        return false;
    }
    return true;
}

// Waits until 16667 microseconds, one sixtieth of a second, have passed since the last call
// returned. The first call finds a zero start time and does not wait. The next wait counts from
// now and not from the due time, so a slow frame is not made up for by a burst of quick ones.
void Game::paceFrame() {
    using Clock = std::chrono::steady_clock;
    auto due = paceStart_ + std::chrono::microseconds(16667);
    auto now = Clock::now();
    if (paceStart_.time_since_epoch().count() != 0 && now < due) std::this_thread::sleep_until(due);
    paceStart_ = Clock::now();
}

void Game::playAutoplay(AutoplayBot& bot) {
    while (!quit_ && !bot.done()) {
        bot.beforeFrame();
        // beforeFrame() can end the run itself; the second test keeps a further frame from being
        // played after that.
        if (bot.done()) break;
        frame(kHeadlessFrame);
        if (backend_->presentsFrames()) paceFrame();
    }
}

int Game::runAutoplay() {
    AutoplayBot bot(*this, options_.maxSeconds, options_.bot.value_or(BotStyle::Default));
    playAutoplay(bot);
    // The loop ended on `quit_` and not through the bot. No summary is printed and the status is
    // 1, so a cut-off battle does not pass for a result.
    if (!bot.done()) {
        std::cerr
            << "survivor: the autoplay run was stopped before it ended (the window closed, or "
               "a stop signal)\n";
        return 1;
    }
    if (!bot.failure().empty()) {
        std::cerr << "survivor: autoplay: " << bot.failure() << '\n';
        return 1;
    }
    std::cout << bot.result().summaryLine() << std::endl;
    return 0;
}

// Puts one recorded entry into effect before its frame runs. A frame step or output size holds
// until the next entry of its kind, which matches how frame() records only changes. The stick and
// command cases can throw; playBack() catches that and goes on.
void Game::applyReplayEntry(const InputLog::Entry& e, input::InputSystem& inputSystem,
                            float& step) {
    switch (e.kind) {
        case InputLog::Kind::FrameStep:
            step = e.value;
            return;
        case InputLog::Kind::OutputSize:
            fixedOutput_ = e.point;
            return;
        case InputLog::Kind::StickMove:
            joystick("replay").scriptMove(e.point);
            return;
        case InputLog::Kind::StickRelease:
            joystick("replay").scriptRelease();
            return;
        case InputLog::Kind::Touch:
            ui::UIDriver::tap(*uiRoot_, e.point);
            return;
        case InputLog::Kind::Command: {
            // The words run through the same command table as a script, with this game as their
            // target. Any output they leave in `call` is dropped.
            ScriptCall call{*this, {}, {}, false};
            ScriptCommands::builtIn().run(ScriptDriver::split(e.text), call);
            return;
        }
        default:
            if (auto event = InputLog::toEvent(e, uiRoot_->pixelTransform()))
                inputSystem.push(*event);
            return;
    }
}

int Game::playBack(const InputLog& log) {
    auto& inputSystem = engine_->service<input::InputSystem>();
    std::size_t next = 0;
    float step = kHeadlessFrame;
    while (framesRun_ < log.frames && !quit_) {
        // Hands over the entries due up to this frame, in the order of the log. `next` only moves
        // forward, so each is applied at most once, and a refused one is passed over like the
        // rest.
        for (; next < log.entries.size() && log.entries[next].frame <= framesRun_; ++next) {
            const InputLog::Entry& e = log.entries[next];
            try {
                applyReplayEntry(e, inputSystem, step);
            } catch (const std::exception& ex) {
                // The recorded run met the same refusal at this point.
                engine::LogWarning(std::string("replay: frame ") + std::to_string(e.frame) + ": " +
                                   ex.what());
            }
        }
        frame(step);
        if (backend_->presentsFrames()) paceFrame();
    }
    std::string state = dumpState(*this);
    std::cout << state << std::endl;
    // Tested before the states are compared: a replay cut short would differ anyway, and this
    // message names the real reason.
    if (framesRun_ < log.frames) {
        std::cerr << "survivor: the replay stopped at frame " << framesRun_ << " of " << log.frames
                  << " (the window closed, or a stop signal)\n";
        return 1;
    }
    // The states are compared as text, so a single differing digit makes the replay fail with
    // status 1.
    if (state != log.finalState) {
        std::cerr << "survivor: the replay ended in another state than the recorded run:\n"
                  << "  recorded: " << log.finalState << "\n  replayed: " << state << '\n';
        return 1;
    }
    return 0;
}

// Closes the recording after any mode, with the frame count and final state that a replay is
// measured against. A failure to finish it turns status 0 into 1, but an earlier error keeps its
// own status.
int Game::run() {
    int status = runMode();
    if (recorder_) {
        std::string why = recorder_->finish(framesRun_, dumpState(*this));
        if (!why.empty()) {
            std::cerr << "survivor: " << why << '\n';
            if (status == 0) status = 1;
        }
    }
    return status;
}

// The order of the tests decides when several modes are asked for: a screenshot comes before a
// script, and a script before the bot. With both --screenshot and --script the picture is taken
// and the script is never read. A headless run with none of them goes on until `quit_` is set, for
// instance by a stop signal.
int Game::runMode() {
    if (!ready_) return notReadyStatus_;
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
    if (options_.autoplay) return runAutoplay();
    if (options_.runsHeadless()) {
        while (!quit_) frame(kHeadlessFrame);
        return 0;
    }
    return runWindow();
}
