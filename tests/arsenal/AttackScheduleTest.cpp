#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arsenal/ArsenalFixture.h"
#include "arsenal/AttackSchedule.h"
#include "arsenal/PlayerControl.h"
#include "foundation/config/WeaponTraits.h"
#include "foundation/timers/Timer.h"

namespace {

using arsenaltest::ArsenalTest;
using arsenaltest::ShotProbe;

class AttackScheduleTest : public ArsenalTest {
protected:
    // A player owning one weapon, added before the first frame; the starting weapon's pool makes
    // probes too, so it never gets in the way.
    PlayerControl& playerWith(const std::string& id) {
        probePool("305");
        probePool(id);
        if (AttackSchedule::HasStandingEffect(id))
            probePool(std::string(WeaponTraits::find(id)->standingEffect));
        PlayerControl& p = makePlayer();
        p.AddWeapon(id, false, nullptr);
        return p;
    }
    static std::vector<int> framesOf(const std::string& pool) {
        std::vector<int> out;
        for (const auto& s : shotsOf(pool)) out.push_back(s.frame);
        return out;
    }
    static float cooldownOf(const std::string& id) {
        Timer* t = TimerManager::Instance()->GetTimer(id);
        return t ? t->setduration : -1;
    }
};

TEST_F(AttackScheduleTest, BurstIntervalsSpreadAnAttackOverPartOfTheCooldown) {
    const float cd = 2;
    struct Row {
        int shootnum;
        float interval;
    };
    const Row table[] = {{1, 0.1f},        {2, cd / 4}, {3, cd / 6},      {4, cd / 8},
                         {5, 2 * cd / 15}, {6, cd / 9}, {7, 3 * cd / 28}, {8, 3 * cd / 32}};
    for (const Row& r : table)
        EXPECT_NEAR(AttackSchedule::BurstInterval(cd, r.shootnum), r.interval, 1e-6)
            << r.shootnum << " projectiles";
}

TEST_F(AttackScheduleTest, BurstProjectilesLeaveOnExactFrames) {
    // Weapon "301" (a burst weapon, cooldown 2 s) with 1 to 8 projectiles per attack, at the
    // fixed 1/60 s frame. Its cooldown ticks on frame 121; each burst tick comes on the frame
    // after the interval's countdown passed below zero.
    struct Row {
        int shootnum;
        int spacing;  // frames between the cooldown tick and each projectile of the burst
    };
    const Row table[] = {{1, 8}, {2, 31}, {3, 21}, {4, 17}, {5, 17}, {6, 15}, {7, 14}, {8, 13}};
    for (const Row& r : table) {
        SCOPED_TRACE(std::to_string(r.shootnum) + " projectiles");
        editData("Weapon.json", "301", [&r](json::Value& w) { w["Num"] = r.shootnum; });
        PlayerControl& p = playerWith("301");
        ShotProbe::shots().clear();
        int start = engine::Time::frameCount();
        frames(240);  // the next cooldown ticks on frame 243
        std::vector<int> expected;
        for (int k = 1; k <= r.shootnum; ++k) expected.push_back(start + 121 + k * r.spacing);
        EXPECT_EQ(framesOf("301"), expected);

        engine::GameObject::Destroy(&p.gameObject());
        frames(1);
        TimerManager::Instance()->RemoveTimer("301202");
    }
}

TEST_F(AttackScheduleTest, ASingleBurstProjectileComesATenthOfASecondAfterEachTick) {
    editData("Weapon.json", "305", [](json::Value& w) { w["Coo"] = 3; });
    probePool("305");
    PlayerControl& p = makePlayer();
    frames(13);  // the starting weapon arrives
    ASSERT_TRUE(p.GetNowWeapon().contains("305"));
    EXPECT_EQ(cooldownOf("305"), 3);
    frames(3 * 60 * 3 + 30);
    std::vector<int> f = framesOf("305");
    ASSERT_EQ(f.size(), 3u);
    EXPECT_NEAR(f[1] - f[0], 3 * 60 + 2, 1);
    EXPECT_NEAR(f[2] - f[1], 3 * 60 + 2, 1);
    EXPECT_NEAR(f[0], 13 + 3 * 60 + 7, 2);
}

TEST_F(AttackScheduleTest, CooldownAndCountFollowTheFittedAccessories) {
    PlayerControl& p = playerWith("306");  // all at once, cooldown 2, 8 projectiles
    EXPECT_EQ(cooldownOf("306"), 2);
    p.AddPeijian("306", Peijian::cdreduce);
    p.AddPeijian("306", Peijian::number);
    p.AddPeijian("306", Peijian::cdreduce);
    p.AddPeijian("306", Peijian::power);
    EXPECT_EQ(cooldownOf("306"), 2 * 0.8f * 0.8f);  // 1.28
    frames(80);                                     // one 1.28 s cooldown
    EXPECT_EQ(shotsOf("306").size(), 9u);
}

TEST_F(AttackScheduleTest, KindsOutsideTheWeaponsPartsRefreshButChangeNothing) {
    editData("Weapon.json", "306", [](json::Value& w) { w["Parts"] = json::Value::array({1000}); });
    PlayerControl& p = playerWith("306");
    frames(90);  // 1.5 s into the 2 s cooldown
    p.AddPeijian("306", Peijian::cdreduce);
    p.AddPeijian("306", Peijian::number);
    EXPECT_EQ(cooldownOf("306"), 2);
    frames(60);
    EXPECT_TRUE(shotsOf("306").empty());  // the countdown started again
    frames(65);
    EXPECT_EQ(shotsOf("306").size(), 8u);
}

TEST_F(AttackScheduleTest, AttackUpdateRestartsTheCountdownFromTheNewCooldown) {
    PlayerControl& p = playerWith("306");
    frames(90);  // 1.5 s into the 2 s cooldown
    p.AddPeijian("306", Peijian::cdreduce);
    frames(60);  // the old countdown would have ticked by now
    EXPECT_TRUE(shotsOf("306").empty());
    frames(40);  // 1.67 s after the fitting
    EXPECT_EQ(shotsOf("306").size(), 8u);

    p.attacks.AttackUpdate("315");  // not owned: nothing
    EXPECT_EQ(TimerManager::Instance()->GetTimer("315"), nullptr);
}

TEST_F(AttackScheduleTest, Weapon306LeavesInAnEvenRingAtThePlayer) {
    editData("Weapon.json", "306", [](json::Value& w) { w["Num"] = 5; });
    PlayerControl& p = playerWith("306");
    p.transform().setPosition(engine::Vec3(2, -1, 0));
    frames(125);
    auto shots = shotsOf("306");
    ASSERT_EQ(shots.size(), 5u);
    const float angles[] = {0, 72, 144, 216, 288};
    for (std::size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].frame, shots[0].frame);
        EXPECT_NEAR(shots[i].rotation, angles[i], 1e-3);
        EXPECT_EQ(shots[i].position, engine::Vec3(2, -1, 0));
    }
}

TEST_F(AttackScheduleTest, Weapon302BurstsForeverAndItsCooldownEndsAtTheSecondTick) {
    probePool("305");
    probePool("302");
    testsupport::LogCapture log;
    PlayerControl& p = makePlayer();
    Weapon record;
    for (int i = 0; i < 6; ++i) record.peijianlist.push_back(Peijian::power);
    p.AddWeapon("302", true, &record);  // cooldown 2, 4 projectiles: one every 0.25 s
    frames(250);                        // past the second cooldown tick
    EXPECT_EQ(log.count("[Timer] call function error"), 1);
    EXPECT_EQ(TimerManager::Instance()->GetTimer("302"), nullptr);
    std::size_t before = shotsOf("302").size();
    EXPECT_GE(before, 7u);
    frames(170);
    EXPECT_EQ(shotsOf("302").size(), before + 10);  // 17 frames apart, without end
}

TEST_F(AttackScheduleTest, AFittingRestartsAWeaponWhoseBurstOutlastedItsCooldown) {
    editData("Weapon.json", "300", [](json::Value& w) { w["Num"] = 8; });
    testsupport::LogCapture log;
    PlayerControl& p = playerWith("300");  // cooldown 1 s, 8 projectiles
    // Frames of 0.3 s: every burst tick waits two of them, so the burst outlasts the cooldown
    // and the next cooldown tick finds the burst's name still in use.
    frames(12, 0.3f);
    EXPECT_EQ(log.count("[Timer] call function error"), 1);
    ASSERT_EQ(TimerManager::Instance()->GetTimer("300"), nullptr);
    frames(10, 0.3f);  // the last burst ends
    std::size_t before = shotsOf("300").size();

    p.AddPeijian("300", Peijian::cdreduce);
    Timer* timer = TimerManager::Instance()->GetTimer("300");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->setduration, 0.8f);
    frames(120);
    EXPECT_GT(shotsOf("300").size(), before);
}

TEST_F(AttackScheduleTest, StandingEffectsComeFromTheirOwnPool) {
    probePool("310");
    probePool("310_zhuque");
    PlayerControl& p = playerWith("311");  // 311 has no standing effect
    EXPECT_TRUE(p.attacks.AllWeaponEffectObjDic.empty());
    p.AddWeapon("310", false, nullptr);
    ASSERT_EQ(p.attacks.AllWeaponEffectObjDic.size(), 1u);
    EXPECT_EQ(p.attacks.AllWeaponEffectObjDic[0].first, "310");
    auto effects = shotsOf("310_zhuque");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].levelsOf, "310");
}

TEST_F(AttackScheduleTest, AWeaponObjectThatCannotBeMadeIsReportedOnceAndSkipped) {
    // One pool without a template, one whose template has no weapon behaviour.
    auto empty = std::make_unique<ZiDanPool>();
    empty->poolName = "304";
    PoolManager::getInstance().poolDic["304"] = std::move(empty);
    auto bare = std::make_unique<ZiDanPool>();
    bare->poolName = "306";
    bare->setPrefab(engine::Prefab::fromText(R"({"name": "bare"})", "bare"));
    PoolManager::getInstance().poolDic["306"] = std::move(bare);
    testsupport::LogCapture log;
    probePool("305");
    PlayerControl& p = makePlayer();
    p.AddWeapon("304", false, nullptr);
    p.AddWeapon("306", false, nullptr);
    frames(60 * 7);  // two attacks of 304 (cooldown 3), three of 306
    EXPECT_EQ(log.count("'304'"), 1);
    EXPECT_EQ(log.count("'306'"), 1);
    EXPECT_NE(TimerManager::Instance()->GetTimer("304"), nullptr);  // the schedule goes on
}

}  // namespace
