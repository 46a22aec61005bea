#include "app/LateBattleMix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/BattleSounds.h"
#include "platform/audio/MixLevels.h"
#include "support/TempFolder.h"

namespace {

using audio::MixLevels;

// A weapon's launch sound is named by its id; with the crowd's hits and kills they are what
// the battle plays all the time.
bool constantEffect(const LateBattleMix::Clip& c) {
    const bool weaponShot =
        std::all_of(c.name.begin(), c.name.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    return !c.loop && (weaponShot || c.name == BattleSounds::kHit || c.name == BattleSounds::kKill);
}

// The bot's whole battle of seed 2, heard from its fourth weapon to its end: seven minutes of
// the crowd, the super weapons and the boss.
TEST(LateBattleMix, StaysCleanWithTheLimiterMostlyIdleAndTheCuesOfTheFightStandOut) {
    testsupport::TempFolder saves;
    Options o;
    o.seed = 2;
    o.saveDir = saves.path().string();
    o.assetsDir = std::string(SURVIVOR_SOURCE_DIR) + "/assets";
    const LateBattleMix::Figures f = LateBattleMix::listen(o);
    ASSERT_GE(f.from, 0) << "the bot never held four weapons";
    ASSERT_GT(f.to - f.from, 120) << f.report();
    EXPECT_EQ(f.mix.fullScale(), 0) << f.report();
    EXPECT_LE(f.mix.peak(), f.ceiling + 1e-4);
    // A limiter at work all the time is heard as the battle pumping. It catches the odd pile-up
    // (a few tenths of a percent of the frames); levels that make the crowd pump take it to ten
    // or twenty.
    EXPECT_LT(f.limitedShare(), 0.03) << f.report();
    EXPECT_GT(MixLevels::dbfs(f.mix.rms()), -20) << "the battle is loud enough\n" << f.report();

    double loudestConstant = 0;
    int constants = 0;
    for (const LateBattleMix::Clip& c : f.clips) {
        if (!constantEffect(c)) continue;
        loudestConstant = std::max(loudestConstant, c.rms);
        ++constants;
    }
    ASSERT_GE(constants, 6) << "four weapons, the hits and the kills\n" << f.report();
    // The cues heard while the battle runs stand out of the weapons and the crowd.
    for (const char* cue : {BattleSounds::kBossArrival, BattleSounds::kHurt}) {
        const LateBattleMix::Clip* c = f.clip(cue);
        ASSERT_NE(c, nullptr) << cue << " was not heard\n" << f.report();
        EXPECT_GT(MixLevels::dbfs(c->rms), MixLevels::dbfs(loudestConstant) + 1) << cue << "\n"
                                                                                 << f.report();
    }
}

}  // namespace
