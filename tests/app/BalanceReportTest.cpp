#include "app/BalanceReport.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

AutoplayResult run(const char* result, int seconds, int level, std::vector<std::string> weapons,
                   int wave) {
    AutoplayResult r;
    r.result = result;
    r.seconds = seconds;
    r.kills = seconds * 10;
    r.gold = seconds * 2;
    r.level = level;
    r.weapons = std::move(weapons);
    r.wave = wave;
    for (int t = 0; t <= seconds; t += 10) r.timeline.push_back({double(t), 1 + t / 10, t, 1});
    return r;
}

}  // namespace

TEST(BalanceReportTest, SpreadIsLinearBetweenRanks) {
    struct Case {
        std::vector<double> values;
        double p10, median, p90;
    };
    const std::vector<Case> cases = {
        {{}, 0, 0, 0},
        {{5}, 5, 5, 5},
        {{1, 2}, 1.1, 1.5, 1.9},
        {{10, 0, 5, 20, 15}, 2, 10, 18},
    };
    for (const Case& c : cases) {
        BalanceReport::Spread s = BalanceReport::spread(c.values);
        EXPECT_NEAR(s.p10, c.p10, 1e-9);
        EXPECT_NEAR(s.median, c.median, 1e-9);
        EXPECT_NEAR(s.p90, c.p90, 1e-9);
    }
}

TEST(BalanceReportTest, TheTableCountsResultsWeaponsAndLostWaves) {
    BalanceReport report(
        {run("won", 600, 40, {"302", "308"}, 15), run("lost", 200, 12, {"305"}, 6),
         run("lost", 300, 18, {"305", "300"}, 8), run("won", 620, 41, {"302"}, 15)},
        1, 0);
    std::string table = report.table();
    EXPECT_NE(table.find("win rate 50.0%"), std::string::npos) << table;
    EXPECT_NE(table.find("302"), std::string::npos);
    EXPECT_NE(table.find("wave 6"), std::string::npos);
    EXPECT_NE(table.find("wave 8"), std::string::npos);
    json::Value v = report.toJson();
    EXPECT_EQ(v["won"], 2);
    EXPECT_EQ(v["lostAtWave"]["6"], 1);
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
    std::string svg = report.svg();
    EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
    EXPECT_NE(svg.find("Weapons owned at the end"), std::string::npos);
}

TEST(BalanceReportTest, AResultSurvivesItsWayThroughJson) {
    AutoplayResult r = run("lost", 120, 7, {"305", "310"}, 3);
    r.frames = 9000;
    r.profileGold = 77;
    AutoplayResult back = AutoplayResult::fromJson(r.toJson());
    EXPECT_EQ(back.summaryLine(), r.summaryLine());
    EXPECT_EQ(back.timeline.size(), r.timeline.size());
    EXPECT_EQ(back.wave, 3);
    EXPECT_EQ(
        r.summaryLine(),
        "{\"result\": \"lost\", \"seconds\": 120, \"kills\": 1200, \"gold\": 240, "
        "\"level\": 7, \"weapons\": [\"305\", \"310\"], \"frames\": 9000, \"profileGold\": 77}");
    EXPECT_THROW(AutoplayResult::fromJson(json::Value::array()), std::exception);
}
