#pragma once

#include "battle/BattleFixture.h"
#include "platform/engine/Time.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/UIDriver.h"
#include "screens/FightView.h"

namespace hudtest {

// A battle on the real tables and templates with the real HUD on the battle's UI root, which
// the engine's frames advance as the game does.
class HudTest : public battletest::BattleTest {
protected:
    HudTest() : root(root_) {
        engine_.addFrameHook(engine::FramePhase::AfterUpdate, [this] {
            root.update(engine::Time::unscaledDeltaTime(), engine::Time::deltaTime());
        });
        hud = FightView::Instance();
    }

    ui::GComponent& view() const { return *hud->view; }
    ui::GObject& at(const std::string& path) const {
        std::string error;
        ui::GObject* o = ui::UIDriver::find(view(), path, &error);
        if (!o) throw engine::Error("no " + path + ": " + error);
        return *o;
    }
    std::string text(const std::string& path) const { return at(path).text(); }

    ui::GRoot& root;
    FightView* hud = nullptr;
};

}  // namespace hudtest
