#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/ScriptCommands.h"
#include "app/ScriptDriver.h"
#include "arsenal/PlayerControl.h"
#include "platform/engine/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/ScreenDirectory.h"
#include "screens/FightView.h"
#include "support/TempFolder.h"

// A battle late in its waves, as the README's picture shows it: the crowd of seven minutes at
// its strength (tests/fixtures/data/late_battle), four fully fitted weapons, elites and the
// boss. Every few seconds its frame is drawn and checked as a player would look at it: the
// hero is drawn after every enemy and every weapon effect, no damage number lies on the HUD's
// panels, and no more numbers show than the cap. The pictures are written into the build
// folder (late_battle_N.png) to be looked at.
namespace {

const std::string kSource = SURVIVOR_SOURCE_DIR;

std::string complete(int weapon, std::vector<int> parts) {
    std::string s;
    for (const char* kind : {"power", "power", "number", "range", "size", "cdreduce"})
        s += "give peijian " + std::to_string(weapon) + " " + kind + "\n";
    for (int p : parts) s += "give part " + std::to_string(weapon) + " " + std::to_string(p) + "\n";
    return s;
}

// Serials of every renderer under an object.
void renderersUnder(const engine::GameObject* o, std::set<uint64_t>& out) {
    if (!o || !o->activeInHierarchy()) return;
    for (const auto& c : o->components()) {
        if (const auto* s = dynamic_cast<const engine::SpriteRenderer*>(c.get()))
            out.insert(s->serial());
        if (const auto* p = dynamic_cast<const engine::ParticleSystem*>(c.get()))
            out.insert(p->serial());
    }
    for (const engine::GameObject* c : o->children()) renderersUnder(c, out);
}

class LateBattleLook : public ::testing::Test {
protected:
    LateBattleLook() {
        std::filesystem::copy(kSource + "/assets/StreamingAssets", data_.path(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy_file(kSource + "/tests/fixtures/data/late_battle/Level.json",
                                   data_.path() / "Level.json",
                                   std::filesystem::copy_options::overwrite_existing);
        Options o;
        o.headless = true;
        o.seed = 3;
        o.battle = true;
        o.invincible = true;
        o.assetsDir = kSource + "/assets";
        o.dataDir = data_.path().string();
        o.saveDir = save_.path().string();
        game_ = std::make_unique<Game>(o);
    }
    ~LateBattleLook() override { PlayerControl::invincible = false; }

    void run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        EXPECT_EQ(ScriptDriver(ScriptCommands::builtIn(), *game_, in, out).run(), 0) << out.str();
    }

    struct Look {
        int hero = -1;       // the last command of the hero's sprite
        int lastOther = -1;  // the last command of an enemy or a weapon effect
        int enemyCommands = 0;
        int numbersShown = 0;
        int numbersOnPanels = 0;
    };

    Look look() {
        render::DrawList world, ui;
        game_->buildLists(world, ui);
        Look l;
        const PlayerControl* hero = PlayerControl::Instance();
        uint64_t heroSprite = hero->gameObject().getComponent<engine::SpriteRenderer>()->serial();
        std::set<uint64_t> enemies, effects;
        renderersUnder(engine::GameObject::Find("PoolManager/EnemyNodeParent"), enemies);
        renderersUnder(engine::GameObject::Find("PoolManager/ZiDanNodeParent"), effects);
        for (int i = 0; i < static_cast<int>(world.commands.size()); ++i) {
            uint64_t s = world.commands[i].source;
            if (s == heroSprite) l.hero = i;
            if (enemies.count(s)) ++l.enemyCommands;
            if (enemies.count(s) || effects.count(s)) l.lastOther = i;
        }
        const FightView* hud = FightView::Instance();
        std::vector<std::pair<engine::Vec2, engine::Vec2>> panels;
        for (int i = 0; i < hud->view->numChildren(); ++i) {
            const ui::GObject* c = hud->view->GetChildAt(i);
            static const std::set<std::string> field = {"damagelayer", "n25", "endflash"};
            if (field.count(c->name) || !c->internalVisible()) continue;
            panels.emplace_back(c->LocalToRoot({0, 0}), c->LocalToRoot({c->width(), c->height()}));
        }
        for (const auto& n : hud->damageNumbers()->numbers()) {
            if (!n.showing || !n.com->visible()) continue;
            ++l.numbersShown;
            engine::Vec2 centre = n.com->LocalToRoot({n.com->width() / 2, n.com->height() / 2});
            for (const auto& [a, b] : panels)
                if (centre.x > a.x && centre.x < b.x && centre.y > a.y && centre.y < b.y)
                    ++l.numbersOnPanels;
        }
        return l;
    }

    testsupport::TempFolder data_, save_;
    std::unique_ptr<Game> game_;
};

TEST_F(LateBattleLook, TheHeroIsOnTopAndTheNumbersKeepOffTheHudAndUnderTheCap) {
    ASSERT_TRUE(game_->ready());
    std::string start = "waitgame 0.5\ngive weapon 300\ngive weapon 310\ngive weapon 315\n" +
                        complete(305, {5004, 5009, 5014}) + complete(300, {5002, 5007, 5012}) +
                        complete(310, {5003, 5008, 5013}) + complete(315, {5005, 5010, 5015}) +
                        "spawn 2001 1.5 0\nspawn 2002 -1.5 0\n";
    run(start);
    // The level-up and treasure screens the kills bring are answered as the README's script does.
    const std::string answer = "tap 256 453\nframes 1\ntap 256 453\nframes 1\ntap 667 635\n";
    int cap = FightView::Instance()->damageNumbers()->settings().cap;
    int maxShown = 0, checked = 0;
    const int shots = 8;
    for (int shot = 1; shot <= shots; ++shot) {
        for (const char* step : {"joystick 1 0.3", "joystick -1 -0.3", "release"})
            run(std::string(step) + "\nwait 1\n" + answer);
        // Looked at with nothing over the field.
        for (int i = 0;
             i < 30 && ui::ScreenDirectory::current().openScreens().back() != "FightView"; ++i)
            run("wait 0.4\n" + answer);
        ASSERT_EQ(ui::ScreenDirectory::current().openScreens().back(), "FightView");
        Look l = look();
        SCOPED_TRACE("shot " + std::to_string(shot));
        ASSERT_GE(l.hero, 0);
        if (shot > 2) {
            EXPECT_GT(l.enemyCommands, 100);  // the late crowd came
        }
        EXPECT_GT(l.hero, l.lastOther);
        EXPECT_EQ(l.numbersOnPanels, 0);
        EXPECT_LE(l.numbersShown, cap);
        EXPECT_LE(FightView::Instance()->damageNumbers()->showingCount(), cap);
        maxShown = std::max(maxShown, l.numbersShown);
        ++checked;
        EXPECT_EQ(game_->screenshot("late_battle_" + std::to_string(shot) + ".png"), "");
    }
    EXPECT_EQ(checked, shots);
    EXPECT_GT(maxShown, cap / 4);  // the numbers were there to be checked
    // The battle went on between the looks (the level-ups pause it), and the boss came.
    EXPECT_GE(FightView::Instance()->timervalue, 13);
    EXPECT_TRUE(FightView::Instance()->BossGroup->visible());
}

}  // namespace
