#include "app/BalanceReport.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/BalancePlot.h"

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

// A battle sampled every 10 s up to `seconds`: the level rises one a sample, the wave one every
// 100 s; each live enemy (one per battle second) deals 2 and has 10 hit points; health stays
// full unless `health` gives the low point of a sample (by its second).
AutoplayResult run(const char* result, int seconds, int level, std::vector<std::string> weapons,
                   int wave, std::vector<std::pair<int, double>> health = {}) {
    AutoplayResult r;
    r.result = result;
    r.seconds = seconds;
    r.kills = seconds * 10;
    r.gold = seconds * 2;
    r.level = level;
    r.weapons = std::move(weapons);
    r.wave = wave;
    for (int t = 0; t <= seconds; t += 10) {
        AutoplaySample s{double(t), 1 + t / 10, t, std::min(wave, 1 + t / 100)};
        s.attack = 2 * t;
        s.hp = 10 * t;
        for (const auto& [at, low] : health)
            if (at == t) s.health = low;
        r.timeline.push_back(s);
    }
    return r;
}

TEST(BalanceReportTest, SpreadIsLinearBetweenRanksAndNeverStaysNever) {
    struct Case {
        std::vector<double> values;
        double p10, median, p90;
    };
    const std::vector<Case> cases = {
        {{}, 0, 0, 0},
        {{5}, 5, 5, 5},
        {{1, 2}, 1.1, 1.5, 1.9},
        {{10, 0, 5, 20, 15}, 2, 10, 18},
        // Battles that never got there sort last: a percentile among them is never.
        {{100, kNever, 300, 200, kNever}, 140, 300, kNever},
        {{kNever, kNever}, kNever, kNever, kNever},
    };
    for (const Case& c : cases) {
        BalanceReport::Spread s = BalanceReport::spread(c.values);
        for (auto [got, want] : {std::pair{s.p10, c.p10}, {s.median, c.median}, {s.p90, c.p90}}) {
            if (std::isinf(want))
                EXPECT_TRUE(std::isinf(got)) << got;
            else
                EXPECT_NEAR(got, want, 1e-9);
        }
    }
}

TEST(BalanceReportTest, TheTableCountsResultsWeaponsAndLostWaves) {
    BalanceReport report({run("won", 600, 40, {"302", "308"}, 6), run("lost", 200, 12, {"305"}, 3),
                          run("lost", 300, 18, {"305", "300"}, 4), run("won", 620, 41, {"302"}, 6)},
                         1, 0, "still");
    std::string table = report.table();
    EXPECT_NE(table.find("bot still"), std::string::npos) << table;
    EXPECT_NE(table.find("win rate 50.0%"), std::string::npos) << table;
    EXPECT_NE(table.find("302"), std::string::npos);
    EXPECT_NE(table.find("wave 3"), std::string::npos);
    EXPECT_NE(table.find("wave 4"), std::string::npos);
    json::Value v = report.toJson();
    EXPECT_EQ(v["bot"], "still");
    EXPECT_EQ(v["won"], 2);
    EXPECT_EQ(v["lostAtWave"]["3"], 1);
    EXPECT_DOUBLE_EQ(v["weapons"]["305"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(v["seconds"]["median"].get<double>(), 450);

    // Alive over time: everyone at 200 s, one lost after it, two after 300 s.
    auto at = [&](double t) {
        for (const auto& m : report.timeline())
            if (m.seconds == t) return m.alive;
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(at(200), 1.0);
    EXPECT_DOUBLE_EQ(at(210), 0.75);
    EXPECT_DOUBLE_EQ(at(310), 0.5);
}

TEST(BalanceReportTest, TheBossFightCountsWonBattlesAndTheFirstSuperCountsNeverAsLast) {
    std::vector<AutoplayResult> runs = {
        run("won", 700, 40, {"302"}, 6), run("won", 820, 40, {"302"}, 6),
        run("lost", 600, 30, {"305"}, 6), run("timeout", 900, 45, {"309"}, 6)};
    // Every boss comes at 550 s; the lost and the timed-out battles never killed it.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        runs[i].bossArrival = 550;
        runs[i].seed = 11 + i;
    }
    runs[0].bossFight = 150;
    runs[1].bossFight = 270;
    runs[0].firstSuper = 200;
    runs[1].firstSuper = 400;
    runs[3].firstSuper = 300;  // runs[2] never had one
    BalanceReport report(std::move(runs), 1, 0);
    EXPECT_EQ(report.bossArrived(), 4);
    BalanceReport::Spread fight = report.bossFight();
    EXPECT_DOUBLE_EQ(fight.median, 210);
    EXPECT_DOUBLE_EQ(fight.p90, 258);
    EXPECT_EQ(report.neverSuper(), 1);
    BalanceReport::Spread first = report.firstSuper();
    EXPECT_DOUBLE_EQ(first.median, 350);
    EXPECT_TRUE(std::isinf(first.p90));

    json::Value v = report.toJson();
    EXPECT_EQ(v["bossFight"]["battles"], 2);
    EXPECT_DOUBLE_EQ(v["bossFight"]["median"].get<double>(), 210);
    EXPECT_TRUE(v["firstSuper"]["p90"].is_null());
    EXPECT_EQ(v["firstSuper"]["never"], 1);
    // Each battle on its own, by its seed: the figures it never reached are null.
    ASSERT_EQ(v["runs"].size(), 4u);
    EXPECT_EQ(v["runs"][1]["seed"], 12);
    EXPECT_EQ(v["runs"][1]["bossFight"], 270);
    EXPECT_TRUE(v["runs"][2]["bossFight"].is_null());
    EXPECT_TRUE(v["runs"][2]["firstSuper"].is_null());
    EXPECT_EQ(v["runs"][3]["healthLow"], 1);
    std::string table = report.table();
    EXPECT_NE(table.find("never in 1 battles"), std::string::npos) << table;
    EXPECT_NE(table.find("the 2 won battles"), std::string::npos) << table;

    // No boss met: no figure, rather than a fight of 0 s.
    BalanceReport none({run("lost", 200, 12, {"305"}, 3)}, 1, 0);
    EXPECT_TRUE(none.toJson()["bossFight"]["median"].is_null());
    EXPECT_NE(none.table().find("boss fight (s)               -         -         -"),
              std::string::npos)
        << none.table();
}

TEST(BalanceReportTest, HealthDipsCountOnlyAfterTheWarmUp) {
    // A sample holds the lowest health of the 10 s before it: the dip at 180 s falls in the
    // warm-up, the one at 190 s after it. The short battle never gets past the warm-up.
    BalanceReport report({run("won", 600, 40, {}, 6, {{180, 0.2}, {400, 0.8}}),
                          run("won", 600, 40, {}, 6, {{190, 0.5}}),
                          run("won", 600, 40, {}, 6, {{300, 0.69}, {310, 0.9}}),
                          run("lost", 150, 10, {}, 2, {{150, 0.0}})},
                         1, 0);
    EXPECT_EQ(BalanceReport::healthLowAfter(report.runs()[0], 180), 0.8);
    EXPECT_EQ(BalanceReport::healthLowAfter(report.runs()[3], 180), std::nullopt);
    BalanceReport::HealthLow h = report.healthLow();
    EXPECT_EQ(h.battles, 3);
    EXPECT_EQ(h.dipped, 2);
    EXPECT_DOUBLE_EQ(h.spread.median, 0.69);
    json::Value v = report.toJson();
    EXPECT_EQ(v["healthLow"]["dipped"], 2);
    EXPECT_DOUBLE_EQ(v["healthLow"]["after"].get<double>(), 180);
    // At 150 s every battle is still going: the 10th percentile of the four lows, the lost
    // battle's at 0.
    for (const auto& m : report.timeline()) {
        if (m.seconds == 150) {
            EXPECT_DOUBLE_EQ(m.healthP10, 0.3);
        }
    }
}

TEST(BalanceReportTest, WavesShowTheDangerAndItsStepFromTheWaveBefore) {
    // Wave w holds the samples 100 (w - 1) to 100 w - 10: live enemies one per second, each
    // dealing 2 with 10 hit points.
    BalanceReport report(
        {run("won", 300, 20, {}, 4), run("won", 300, 20, {}, 4), run("lost", 150, 9, {}, 2)}, 1, 0);
    const auto& waves = report.waves();
    ASSERT_EQ(waves.size(), 4u);
    EXPECT_EQ(waves[0].battles, 3);
    EXPECT_EQ(waves[2].battles, 2);
    EXPECT_DOUBLE_EQ(waves[0].enemies, 45);  // 0 to 90, three times
    EXPECT_DOUBLE_EQ(waves[0].danger, 90);
    EXPECT_DOUBLE_EQ(waves[0].attack, 2);  // the empty field at 0 s has no enemy to share by
    EXPECT_DOUBLE_EQ(waves[0].hp, 10);
    EXPECT_DOUBLE_EQ(waves[1].from, 100);
    EXPECT_EQ(waves[1].lost, 1);
    EXPECT_DOUBLE_EQ(waves[0].step, 0);
    EXPECT_DOUBLE_EQ(waves[1].step, waves[1].danger / waves[0].danger);
    EXPECT_DOUBLE_EQ(waves[3].enemies, 300);  // only the last samples reach wave 4
    json::Value v = report.toJson();
    ASSERT_EQ(v["waves"].size(), 4u);
    EXPECT_EQ(v["waves"][1]["lost"], 1);
    EXPECT_NE(report.table().find("atk/enemy"), std::string::npos);
}

TEST(BalanceReportTest, ThePlotDrawsEveryPanelAndEachBattle) {
    std::vector<AutoplayResult> runs = {run("won", 700, 40, {"302", "<x>"}, 6),
                                        run("lost", 200, 12, {"305"}, 3)};
    runs[0].bossArrival = 550;
    runs[0].bossFight = 150;
    runs[0].firstSuper = 300;
    BalanceReport report(std::move(runs), 1, 0, "default");
    std::string svg = BalancePlot::svg(report);
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    for (const char* title :
         {"Battles still alive", "Median level", "Median live enemies", "Lowest health",
          "Danger per wave", "Battles lost by wave", "Each battle", "Weapons owned at the end"})
        EXPECT_NE(svg.find(title), std::string::npos) << title;
    EXPECT_NE(svg.find("bot default"), std::string::npos);
    EXPECT_NE(svg.find("&lt;x&gt;"), std::string::npos);  // ids from the data are escaped
    EXPECT_EQ(svg.find("<x>"), std::string::npos);
    // Each battle's line ends in a dot coloured by its result.
    EXPECT_NE(svg.find("fill=\"#2f7d32\"/>"), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#000\"/>"), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(BalanceReportTest, AResultSurvivesItsWayThroughJson) {
    AutoplayResult r = run("lost", 120, 7, {"305", "310"}, 3, {{60, 0.25}});
    r.frames = 9000;
    r.profileGold = 77;
    r.bossArrival = 100.5;
    r.firstSuper = 90.25;
    AutoplayResult back = AutoplayResult::fromJson(r.toJson());
    EXPECT_EQ(back.summaryLine(), r.summaryLine());
    ASSERT_EQ(back.timeline.size(), r.timeline.size());
    EXPECT_EQ(back.timeline[6].health, 0.25);
    EXPECT_EQ(back.timeline[6].attack, 120);
    EXPECT_EQ(back.timeline[6].hp, 600);
    EXPECT_EQ(back.wave, 3);
    EXPECT_EQ(back.bossArrival, 100.5);
    EXPECT_EQ(back.bossFight, -1);
    EXPECT_EQ(back.firstSuper, 90.25);
    EXPECT_EQ(
        r.summaryLine(),
        "{\"result\": \"lost\", \"seconds\": 120, \"kills\": 1200, \"gold\": 240, "
        "\"level\": 7, \"weapons\": [\"305\", \"310\"], \"frames\": 9000, \"profileGold\": 77}");
    EXPECT_THROW(AutoplayResult::fromJson(json::Value::array()), std::exception);
    json::Value shortSample = r.toJson();
    shortSample["timeline"][0] = json::Value::array({0, 1, 0, 1});
    EXPECT_THROW(AutoplayResult::fromJson(shortSample), std::exception);
}

}  // namespace
