#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/events/EventUtil.h"
#include "foundation/startup/ScreenRouter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/ui/GRoot.h"
#include "screens/BaseUI.h"
#include "screens/ScreenProbe.h"
#include "screens/ScreenRegistry.h"
#include "screens/UIManager.h"
#include "support/EngineFixture.h"

namespace screentest {

// Stands in for a screen class still to be built: the contract values of its table row, and
// a record of what it saw while configuring itself.
class ProbeScreen : public testsupport::RowScreen {
public:
    using RowScreen::RowScreen;

    void ClassAwake() override {
        if (row_.pkgName == "Assembly") canremovepackage = false;  // as the box opening does
    }
    void ConfigUI() override {
        dataAtConfig = data;
        if (onConfig) onConfig(*this);
    }

    using BaseUI::unscaled;

    static constexpr EventName<NoPayload> kBusy{"Busy"};
    // What a screen keeps going while it is open: a listener of "Busy", a delayed call due
    // every frame, a routine stepping every frame, and its Update. The counts outlive it.
    struct Busy {
        int heard = 0, ticks = 0, steps = 0, updates = 0;
    };
    void keepBusy() {
        busy = std::make_shared<Busy>();
        EventUtil::AddListener(kBusy, EventHandler::of(this, &ProbeScreen::hear));
        registerOperation("tick", [this] { ++busy->ticks; });
        InvokeRepeating("tick", 0, 0.001f);
        startRoutine(stepEveryFrame());
    }
    void Update() override {
        if (busy) ++busy->updates;
    }
    // Screens find their view's children here; one without a view must never get this far.
    void Start() override {
        if (!view) ++startsWithoutView;
    }
    static inline int startsWithoutView = 0;

    Boxed dataAtConfig;
    std::function<void(ProbeScreen&)> onConfig;
    std::shared_ptr<Busy> busy;

private:
    void hear() { ++busy->heard; }
    engine::Routine stepEveryFrame() {
        for (;;) {
            co_await engine::NextFrame{};
            ++busy->steps;
        }
    }
};

// A headless engine reading tests/fixtures/screens (or another assets folder), a UI root
// advanced by the engine's frames as the game does, and a fresh screen manager routed from
// ScreenRouter.
class ScreenTest : public testsupport::EngineTest {
protected:
    explicit ScreenTest(std::string assetsDir = std::string(SURVIVOR_SOURCE_DIR) +
                                                "/tests/fixtures/screens")
        : EngineTest(std::move(assetsDir)) {
        engine_.addFrameHook(engine::FramePhase::AfterUpdate, [this] {
            root_.update(engine::Time::unscaledDeltaTime(), engine::Time::deltaTime());
        });
        UIManager::getInstance().reset();
        UIManager::install();
    }
    ~ScreenTest() override {
        ScreenRouter::uninstall();
        UIManager::getInstance().reset();
        for (auto& [name, factory] : saved_)
            ScreenRegistry::instance().setFactory(name, std::move(factory));
    }

    // Makes a listed class openable with a ProbeScreen; `tweak` may change its row first.
    void standIn(const std::string& className,
                 std::function<void(ScreenRegistry::Entry&)> tweak = {},
                 std::function<void(ProbeScreen&)> onConfig = {}) {
        ScreenRegistry::Entry row = *ScreenRegistry::instance().find(className);
        if (tweak) tweak(row);
        auto previous = ScreenRegistry::instance().setFactory(className, [row, onConfig] {
            auto s = std::make_unique<ProbeScreen>(row);
            s->onConfig = onConfig;
            return s;
        });
        saved_.emplace_back(className, std::move(previous));
    }
    void standIns(const std::vector<std::string>& classNames) {
        for (const std::string& c : classNames) standIn(c);
    }

    static UIManager& manager() { return UIManager::getInstance(); }
    static ProbeScreen* probe(const std::string& className) {
        return dynamic_cast<ProbeScreen*>(UIManager::getInstance().getUI(className));
    }

    ui::GRoot root_;

private:
    std::vector<std::pair<std::string, ScreenRegistry::Factory>> saved_;
};

}  // namespace screentest
