#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Game.h"
#include "app/ScriptCommands.h"
#include "app/ScriptDriver.h"
#include "foundation/config/WeaponConfig.h"
#include "foundation/events/EventUtil.h"
#include "platform/json/Json.h"
#include "support/TempFolder.h"

namespace {

struct Hit {
    int damage;
    double x, y;
};

// The damage numbers among the lines the event trace gave.
std::vector<Hit> hitsIn(const std::string& output) {
    std::vector<Hit> hits;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        json::Value v = json::parse(line, "trace");
        if (!v.is_object() || v["event"] != "EnemyHurtDamageTextShow") continue;
        const json::Value& p = v["payload"];
        hits.push_back({p[0].get<int>(), p[1][0].get<double>(), p[1][1].get<double>()});
    }
    return hits;
}

// The effects that stand on the hero while their weapon is owned: appearing where enemies
// already stand, they hit those at once; an enemy that walks in later is hit when it arrives.
TEST(StandingEffects, HitTheEnemiesUnderThemAndThoseThatWalkIn) {
    for (const char* weapon : {"310", "312", "313", "314"}) {
        SCOPED_TRACE(weapon);
        testsupport::TempFolder saves;
        Options o;
        o.headless = true;
        o.battle = true;
        o.invincible = true;
        o.seed = 1;
        o.saveDir = saves.path().string();
        o.assetsDir = std::string(SURVIVOR_SOURCE_DIR) + "/assets";
        Game game(o);
        // What the script prints, with the lines of the event trace among them.
        auto run = [&](const std::string& script) {
            std::istringstream in(script);
            std::ostringstream out;
            EventUtil::setTrace([&](std::string_view event, const Boxed& payload) {
                out << EventUtil::traceLine(event, payload) << '\n';
            });
            ScriptDriver(ScriptCommands::builtIn(), game, in, out).run();
            EventUtil::setTrace({});
            return out.str();
        };
        // The hero walks to (7, 0) and stops; two elites stand on it, a third waits 2.5 away.
        run("frames 1\njoystick 1 0\nwaitgame 2\nrelease\n"
            "spawn 2002 7 0.3\nspawn 2002 7 -0.3\nspawn 2002 4.5 0\nwaitgame 0.5\n");
        const int damage = WeaponConfig::getInstance().GetData(weapon).Hurt;

        std::vector<Hit> atOnce =
            hitsIn(run("give weapon " + std::string(weapon) + "\nframes 2\n"));
        int under = 0;
        for (const Hit& h : atOnce) under += h.damage == damage && std::abs(h.x - 7) < 0.2;
        EXPECT_EQ(under, 2);

        std::vector<Hit> later = hitsIn(run("waitgame 1.5\n"));
        int walkedIn = 0;
        for (const Hit& h : later) walkedIn += h.damage == damage && h.x > 5 && h.x < 6.3;
        EXPECT_EQ(walkedIn, 1);
    }
}

}  // namespace
