/*
 * Checks which way BotSteering::choose sends a character at the origin and how BotSteering::danger
 * rates a point. Threats are placed by hand or by ring(), and the answer is judged by its angle to
 * an expected direction, not as an exact vector. One test asks the same object repeatedly to see
 * that it holds its course.
 */
#include "app/BotSteering.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Threat = BotSteering::Threat;
using engine::Vec2;

// Angles run counterclockwise from +x, and both ends of the gap are left out too. With 24 places
// the step is about 0.262, so a gap of 1.2 to 1.95 drops places 5, 6 and 7 (1.31, 1.57, 1.83),
// around north.
std::vector<Threat> ring(Vec2 centre, float radius, int count, float gapFrom, float gapTo) {
    std::vector<Threat> out;
    for (int i = 0; i < count; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
        if (a >= gapFrom && a <= gapTo) continue;
        out.push_back({centre + Vec2{std::cos(a), std::sin(a)} * radius, 1.1f, 1});
    }
    return out;
}

}  // namespace

// Fields round a character at the origin and the way the bot must (not) go.
TEST(BotSteeringTest, ItLeavesThroughTheGapAndGoesForSafeBoxesOnly) {
    struct Case {
        const char* name;
        std::vector<Threat> threats;
        std::optional<Vec2> box;
        Vec2 towards;      // the chosen direction must point this way...
        float minimumDot;  // ...at least this much
    };
    const std::vector<Case> cases = {
        {"one enemy close on the right", {{{0.8f, 0}, 1.1f, 1}}, std::nullopt, {-1, 0}, 0.0f},
        {"a ring open to the north",
         ring({0, 0}, 1.2f, 24, 1.2f, 1.95f),
         std::nullopt,
         {0, 1},
         0.6f},
        {"a safe box to the west", {}, Vec2{-6, 0}, {-1, 0}, 0.9f},
        {"a box inside a crowd is left alone",
         ring({0, 0}, 1.0f, 16, 4.3f, 5.2f),
         Vec2{0, 0.2f},
         {0, -1},
         0.5f},
    };
    for (const Case& c : cases) {
        BotSteering steering;
        Vec2 u = steering.choose({0, 0}, 3.5f, c.threats, c.box);
        EXPECT_NEAR(u.length(), 1.0f, 1e-4f) << c.name;
        // Between unit vectors the dot product is a cosine: 0.6 allows about 53 degrees off, 0.9
        // about 26.
        EXPECT_GE(Vec2::dot(u, c.towards.normalized()), c.minimumDot)
            << c.name << ": went (" << u.x << ", " << u.y << ")";
    }
}

TEST(BotSteeringTest, WithNobodyNearItKeepsItsWayRatherThanTurningBack) {
    BotSteering steering;
    Vec2 first = steering.choose({0, 0}, 3.5f, {}, std::nullopt);
    for (int i = 0; i < 10; ++i) {
        Vec2 next = steering.choose({0, 0}, 3.5f, {}, std::nullopt);
        // Measured against the first answer, not the previous one, so a slow drift adds up and
        // fails.
        EXPECT_GT(Vec2::dot(first, next), 0.9f);
    }
}

TEST(BotSteeringTest, DangerGrowsAsEnemiesComeCloserAndIsNoneFarAway) {
    std::vector<Threat> one{{{3, 0}, 1, 1}};
    // Eight units away must give exactly zero, not just a small value.
    EXPECT_EQ(BotSteering::danger({-5, 0}, 0, one), 0);
    float far = BotSteering::danger({2, 0}, 0, one);
    float near = BotSteering::danger({2.6f, 0}, 0, one);
    EXPECT_GT(near, far);
    // An enemy that will have walked the gap in the time looked ahead presses already.
    EXPECT_GT(BotSteering::danger({1, 0}, 1.5f, one), BotSteering::danger({1, 0}, 0, one));
}
