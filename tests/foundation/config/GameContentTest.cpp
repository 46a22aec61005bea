// The design rules of the shipped data that the format alone does not enforce: who evolves into
// what, the shape of the battle level, the curve and the roles. They keep balancing edits honest.
#include <algorithm>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "DataFolderCopy.h"
#include "foundation/config/ConfigManager.h"
#include "foundation/config/DataFolder.h"
#include "foundation/config/EnemyConfig.h"
#include "foundation/config/LevelDataConfig.h"
#include "foundation/config/PlayerLevelUpConfig.h"
#include "foundation/config/RoleConfig.h"
#include "foundation/config/WeaponConfig.h"
#include "foundation/config/WeaponPartConfig.h"
#include "foundation/config/WeaponPeijianConfig.h"
#include "foundation/config/WeaponTraits.h"
#include "platform/base/Error.h"

namespace {

class GameContent : public ::testing::Test {
protected:
    // The data folder is set before InitGameConfig so that the tables are initialised from the
    // folder DataFolderCopy names, not from one an earlier test may have left set.
    void SetUp() override {
        setDataFolder(DataFolderCopy::realDataFolder());
        ConfigManager::InitGameConfig();
    }
};

TEST_F(GameContent, EachBaseWeaponEvolvesIntoItsOwnFourSuperWeapons) {
    // Upgrade order: mixed (also all fire or all soil), all gold, all wood, all water.
    const std::map<std::string, std::vector<int32_t>> families = {{"300", {301, 302, 303, 304}},
                                                                  {"305", {307, 309, 306, 308}},
                                                                  {"310", {311, 312, 313, 314}},
                                                                  {"315", {316, 317, 318, 319}}};
    // The base weapons are derived from the data as the records with Type 0, then compared as a
    // set, so a fifth base weapon fails the test just as a lost one does.
    std::set<std::string> bases;
    for (auto it = WeaponConfig::getInstance().JsonObject().begin();
         it != WeaponConfig::getInstance().JsonObject().end(); ++it) {
        WeaponData w = WeaponConfig::getInstance().GetData(it.key());
        if (w.Type == 0) bases.insert(it.key());
    }
    EXPECT_EQ(bases, (std::set<std::string>{"300", "305", "310", "315"}));
    for (const auto& [base, supers] : families) {
        // This compares vectors, so the order counts as well as the ids. For 305 the list has to
        // read 307, 309, 306, 308: 307 is the mixed upgrade and 306 the all wood one, and sorting
        // the ids would swap the upgrades.
        EXPECT_EQ(WeaponConfig::getInstance().GetData(base).Upgrade, supers) << base;
        for (int32_t id : supers)
            EXPECT_NE(WeaponConfig::getInstance().GetData(std::to_string(id)).Type, 0);
    }
}

// A weapon without a row would fire as a plain volley that only damages; a row without a
// record is a weapon nobody can own.
TEST_F(GameContent, EveryWeaponHasItsRowInTheWeaponTableAndTheBaseOnesAreTheTypeZeroOnes) {
    // The two id sets are filled from opposite sides, the JSON records and the trait table, and
    // compared at the end.
    std::set<std::string> records, rows;
    for (auto it = WeaponConfig::getInstance().JsonObject().begin();
         it != WeaponConfig::getInstance().JsonObject().end(); ++it) {
        records.insert(it.key());
        const WeaponTraits* traits = WeaponTraits::find(it.key());
        // A fatal assertion, because the next check dereferences the pointer.
        ASSERT_NE(traits, nullptr) << it.key();
        EXPECT_EQ(traits->base, WeaponConfig::getInstance().GetData(it.key()).Type == 0)
            << it.key();
    }
    // The loop above proves that a record has a row; comparing the sets also catches a row whose
    // id has no record.
    for (const WeaponTraits& w : WeaponTraits::all()) rows.emplace(w.id);
    EXPECT_EQ(rows, records);
}

TEST_F(GameContent, PartsAndAccessoriesCarryTheValuesTheirRulesRead) {
    auto& peijian = WeaponPeijianConfig::getInstance();
    EXPECT_GT(peijian.GetData("1000").dps_1, 0);
    EXPECT_GT(peijian.GetData("1002").Range, 0);
    EXPECT_GT(peijian.GetData("1003").size, 0);
    int singleTake = 0;
    for (int kind = 1000; kind <= 1007; ++kind) {
        PeijianData p = peijian.GetData(std::to_string(kind));
        EXPECT_GT(p.Cost, 0) << kind;
        // A num of 1 marks a kind that can be taken once and then drops out of the offers.
        if (p.num == 1) ++singleTake;
    }
    // Four offers need four kinds even after every single-take kind is fitted.
    EXPECT_GT(singleTake, 0);
    // The range holds eight kinds, 1000 to 1007. With four single-take kinds used up, 8 - 4 = 4
    // remain, just enough for four offers; a fifth would leave three.
    EXPECT_LE(singleTake, 4);

    std::set<int32_t> strengthens;
    WeaponData w = WeaponConfig::getInstance().GetData("305");
    for (int32_t id : w.Position) {
        PartData p = WeaponPartConfig::getInstance().GetData(std::to_string(id));
        strengthens.insert(p.StrengthenType);
        // Strengthen types 1 and 3 hold a share, so their value has to stay below 1; a 20 meant as
        // per cent would fail here.
        bool fraction = p.StrengthenType == 1 || p.StrengthenType == 3;
        if (fraction) {
            EXPECT_LT(p.StrengthenValue, 1) << id;
        }
    }
    // The set drops repeats, so the positions of weapon 305 have to cover five different
    // strengthen types, however many parts they list.
    EXPECT_EQ(strengthens.size(), 5u);
}

TEST_F(GameContent, TheBattleLevelBuildsUpToTheBossOverAboutTenMinutes) {
    std::vector<Level> waves;
    for (const Level& w : LevelDataConfig::getInstance().GetLevelData())
        if (w.LevelID == 101) waves.push_back(w);
    // The size is asserted before front() and back() are used, which would be undefined on an
    // empty vector.
    ASSERT_GE(waves.size(), 12u);
    ASSERT_LE(waves.size(), 20u);
    EXPECT_EQ(waves.front().Time, 0);
    EXPECT_GE(waves.back().Time, 480);
    EXPECT_LE(waves.back().Time, 600);
    EXPECT_GE(waves.back().numMin, 300);

    // The ids are compared as float, which holds whole numbers of this size exactly, so == is
    // reliable here.
    auto isOrdinary = [](float id) { return id >= 1001 && id <= 1008; };
    auto isElite = [](float id) { return id == 2001 || id == 2002; };
    for (std::size_t i = 0; i < waves.size(); ++i) {
        const Level& w = waves[i];
        // The first wave has no predecessor. Later ones may repeat the previous values but not
        // fall below them.
        if (i > 0) {
            EXPECT_GE(w.MonsterAdd, waves[i - 1].MonsterAdd) << "wave " << i + 1;
            EXPECT_GE(w.numMin, waves[i - 1].numMin) << "wave " << i + 1;
        }
        for (const auto& pair : w.Monster) EXPECT_TRUE(isOrdinary(pair[0])) << "wave " << i + 1;
        bool elite = std::any_of(w.BigMonster.begin(), w.BigMonster.end(),
                                 [&](const auto& p) { return isElite(p[0]); });
        bool boss = std::any_of(w.BigMonster.begin(), w.BigMonster.end(),
                                [](const auto& p) { return p[0] == 3001; });
        // Comparing two bools checks both directions: the first wave must have no elite and the
        // later ones at least one. Likewise, with 12 waves the boss has to appear at index 11 and
        // nowhere earlier.
        EXPECT_EQ(elite, i > 0) << "wave " << i + 1;
        EXPECT_EQ(boss, i + 1 == waves.size()) << "wave " << i + 1;
    }

    const std::map<std::string, int> expByProp = {{"002", 1}, {"003", 10}, {"004", 50}};
    for (const char* id :
         {"1001", "1002", "1003", "1004", "1005", "1006", "1007", "1008", "2001", "2002", "3001"}) {
        EXPECT_TRUE(expByProp.count(EnemyConfig::getInstance().GetData(id).Prop)) << id;
    }
    EXPECT_EQ(EnemyConfig::getInstance().GetData("2001").Prop, "004");
}

TEST_F(GameContent, EarlyLevelsComeQuicklyAndLaterOnesSlower) {
    int previous = 0;
    int entries = 0;
    // The loop has no upper bound; it ends when GetData throws for a level without a record.
    // Levels therefore have to be numbered from 1 without a gap, since a gap would end the count
    // there.
    for (int level = 1;; ++level) {
        int fit = 0;
        try {
            fit = PlayerLevelUpConfig::getInstance().GetData(std::to_string(level)).fitexp;
        } catch (const engine::Error&) {
            break;  // the last level keeps its requirement
        }
        // The rise is strict, and as previous starts at 0, level 1 needs a positive requirement.
        EXPECT_GT(fit, previous) << level;
        previous = fit;
        entries = level;
    }
    EXPECT_GE(entries, 60);
    EXPECT_LE(PlayerLevelUpConfig::getInstance().GetData("1").fitexp, 10);
}

TEST_F(GameContent, TheFirstRoleIsChosenAndTheOthersAreForSale) {
    auto& roles = RoleConfig::getInstance().GetList();
    ASSERT_GE(roles.size(), 4u);
    ASSERT_LE(roles.size(), 6u);
    EXPECT_EQ(roles[0]->Id, 1);
    EXPECT_EQ(roles[0]->State, 2);
    for (std::size_t i = 1; i < roles.size(); ++i) {
        EXPECT_EQ(roles[i]->State, 0) << roles[i]->Id;
        // Prices must rise strictly along the list, starting from the cost of the first role.
        EXPECT_GT(roles[i]->Cost, roles[i - 1]->Cost) << roles[i]->Id;
    }
    auto chapters = LevelDataConfig::getInstance().GetChapterData();
    ASSERT_GE(chapters.size(), 3u);
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        // The index counts from 0 and the icon names from 1, so chapters[0] needs chapter1_title,
        // chapter1_open and chapter1_lock.
        std::string n = "chapter" + std::to_string(i + 1);
        EXPECT_EQ(chapters[i].TitleIcon, n + "_title");
        EXPECT_EQ(chapters[i].OpenIcon, n + "_open");
        EXPECT_EQ(chapters[i].LockIcon, n + "_lock");
    }
}

}  // namespace
