/*
 * Checks the configuration tables that are read from JSON files in a data folder. Every table is a
 * singleton, so loadTables points them at a folder and resets them before a test looks anything
 * up. Files are read on lookup, which is why a bad folder loads quietly and the error appears
 * later, at the table concerned. Most tests use a temporary fixture copy, and a few read the real
 * data.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "DataFolderCopy.h"
#include "foundation/config/ConfigManager.h"
#include "foundation/config/DataFolder.h"
#include "foundation/config/EnemyConfig.h"
#include "foundation/config/LevelDataConfig.h"
#include "foundation/config/PlayerLevelUpConfig.h"
#include "foundation/config/RoleConfig.h"
#include "foundation/config/TestDataConfig.h"
#include "foundation/config/WeaponConfig.h"
#include "foundation/config/WeaponPartConfig.h"
#include "foundation/config/WeaponPeijianConfig.h"
#include "platform/base/Error.h"
#include "support/EngineFixture.h"

namespace {

// Points every table at dir, as start-up does (plus the test table).
void loadTables(const std::string& dir) {
    // The folder has to be set before the tables are initialised. InitGameConfig leaves out the
    // test table, so that one is initialised by itself.
    setDataFolder(dir);
    ConfigManager::InitGameConfig();
    TestDataConfig::getInstance().InitConfig();
}

// Runs a lookup and returns its error text, so messages can be compared in a table of cases. A
// lookup that succeeds gives a text that matches no expected message, and other kinds of exception
// pass through and fail the test.
std::string errorOf(const std::function<void()>& lookup) {
    try {
        lookup();
    } catch (const engine::Error& e) {
        return e.what();
    }
    return "(no error)";
}

class Tables : public ::testing::Test {
protected:
    DataFolderCopy folder_;
    // Loading again for each test drops changes that an earlier one made to shared records, such
    // as a role's State.
    void SetUp() override { loadTables(folder_.path()); }
};

TEST_F(Tables, ARecordChangedByItsCallerStaysUnchangedInTheTable) {
    // GetData returns a copy, including its vectors and strings, so the edits below stay with the
    // caller. Returning a reference would let one caller alter the weapon for all.
    WeaponData first = WeaponConfig::getInstance().GetData("300");
    first.Hurt = 999;
    first.Upgrade.push_back(42);
    first.Name = "changed";

    WeaponData again = WeaponConfig::getInstance().GetData("300");
    EXPECT_EQ(again.Hurt, 10);
    EXPECT_EQ(again.Upgrade, (std::vector<int32_t>{301, 302, 303, 304}));
    EXPECT_EQ(again.Name, "武器300");
}

TEST_F(Tables, LookingUpAKeyTheTableDoesNotHoldFails) {
    struct Case {
        std::function<void()> lookup;
        std::string message;
    };
    const Case cases[] = {
        {[] { WeaponConfig::getInstance().GetData("999"); }, "Weapon.json: no record with key 999"},
        {[] { WeaponPartConfig::getInstance().GetData("5"); },
         "WeaponPart.json: no record with key 5"},
        {[] { WeaponPeijianConfig::getInstance().GetData("1008"); },
         "WeaponPeijian.json: no record with key 1008"},
        {[] { EnemyConfig::getInstance().GetData("3001"); }, "Enemy.json: no record with key 3001"},
        // One level beyond the last entry: the battle keeps its previous requirement.
        {[] { PlayerLevelUpConfig::getInstance().GetData("4"); },
         "LevelUp.json: no record with key 4"},
        {[] { TestDataConfig::getInstance().GetData("2"); }, "test.json: no record with key 2"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.lookup), c.message);
    // Level 3 is the last entry and still answers, so the failure for 4 marks the exact end of the
    // table.
    EXPECT_EQ(PlayerLevelUpConfig::getInstance().GetData("3").fitexp, 14);
}

TEST_F(Tables, WavesOfEveryLevelComeInFileOrderAsANewListEachTime) {
    std::vector<Level> waves = LevelDataConfig::getInstance().GetLevelData();
    ASSERT_EQ(waves.size(), 4u);
    std::vector<int32_t> levels, times;
    for (const auto& w : waves) {
        levels.push_back(w.LevelID);
        times.push_back(w.Time);
    }
    // Waves are neither grouped nor sorted by level: 102 stands between waves of 101, so a caller
    // that wants one level has to filter by LevelID.
    EXPECT_EQ(levels, (std::vector<int32_t>{101, 102, 101, 101}));
    EXPECT_EQ(times, (std::vector<int32_t>{0, 0, 30, 60}));
    EXPECT_TRUE(waves[2].Monster.empty());
    EXPECT_EQ(waves[3].Monster, (std::vector<std::vector<float>>{{1001, 0.5f}, {1002, 0.3f}}));
    // The repeated entry is kept, as the list is not reduced to distinct monsters.
    EXPECT_EQ(waves[3].BigMonster, (std::vector<std::vector<float>>{{2001, 1}, {2001, 1}}));
    EXPECT_FLOAT_EQ(waves[3].MonsterAdd, 2.5f);

    // Changing and clearing the returned list must not reach the table, so the next call still
    // gives 10.
    waves[0].numMin = 777;
    waves.clear();
    EXPECT_EQ(LevelDataConfig::getInstance().GetLevelData().at(0).numMin, 10);

    std::vector<Chapter> chapters = LevelDataConfig::getInstance().GetChapterData();
    ASSERT_EQ(chapters.size(), 2u);
    EXPECT_EQ(chapters[1].LockIcon, "chapter2_lock");
    EXPECT_FALSE(chapters[1].IsOpen);
}

TEST_F(Tables, RoleStateChangedThroughTheListIsSeenThroughTheMap) {
    auto& list = RoleConfig::getInstance().GetList();
    ASSERT_EQ(list.size(), 3u);
    // Unlike weapon records, roles are shared: the list and the map hold pointers to the same
    // objects, so a change through one shows in the other. Index 1 of the list is the role with id
    // 2.
    list[1]->State = 1;

    auto& dic = RoleConfig::getInstance().GetDic();
    EXPECT_EQ(dic.at(2)->State, 1);
    EXPECT_EQ(dic.at(2), list[1]);
    EXPECT_EQ(&RoleConfig::getInstance().GetList(), &list);
    EXPECT_EQ(RoleConfig::getInstance().GetList()[1]->State, 1);
}

TEST_F(Tables, MembersOfEveryKindAreReadAndMissingOnesKeepTheirDefault) {
    Item2 item = TestDataConfig::getInstance().GetData("1");
    EXPECT_EQ(item.DDD, (std::vector<std::vector<int32_t>>{{1, 2}, {3}}));
    EXPECT_EQ(item.weaponallpartidarr, (std::vector<int32_t>{11, 12}));
    EXPECT_FLOAT_EQ(item.speed, 2.5f);
    EXPECT_TRUE(item.isfasan);
    EXPECT_EQ(item.SuperWeaponid, "301");
    // The record has no such member, so the value is the struct's default rather than an error.
    EXPECT_EQ(item.Harm, 0);
    EXPECT_EQ(item.name, "");
    EXPECT_FALSE(item.issizeValid);

    Role first = *RoleConfig::getInstance().GetList()[0];
    EXPECT_FLOAT_EQ(first.GoldAdd, 0.1f);
    EXPECT_EQ(first.MSpeed, 0);
}

TEST(TablesReload, InitConfigRereadsTheFolderAndDropsWhatWasBuilt) {
    DataFolderCopy fixture;
    loadTables(fixture.path());
    RoleConfig::getInstance().GetList()[0]->State = 0;
    EXPECT_EQ(WeaponConfig::getInstance().GetData("300").Hurt, 10);
    // Keeps a reference across the reload to show that the container stays in place and only its
    // contents change. Role pointers taken from it earlier should not be relied on in the same
    // way.
    auto& list = RoleConfig::getInstance().GetList();

    loadTables(DataFolderCopy::realDataFolder());
    EXPECT_NE(WeaponConfig::getInstance().GetData("300").Name, "武器300");
    EXPECT_EQ(&RoleConfig::getInstance().GetList(), &list);  // the same container, refilled
    // State was set to 0 before the reload, so 2 shows that the record was read afresh.
    EXPECT_EQ(RoleConfig::getInstance().GetDic().at(1)->State, 2);
    EXPECT_GT(list.size(), 3u);
}

TEST(TablesReload, AFileThatCannotBeReadFailsAtItsFirstLookupOnly) {
    // The second argument names the files that cannot be read in this copy; the others stay
    // usable.
    DataFolderCopy folder("", {"Weapon.json", "Role.json", "Level.json"});
    loadTables(folder.path());  // loading itself does not fail

    // Asking for the raw text reports a missing file as an empty optional, while asking for
    // records or the parsed object throws.
    EXPECT_FALSE(WeaponConfig::getInstance().JsonString().has_value());
    EXPECT_EQ(errorOf([] { WeaponConfig::getInstance().GetData("300"); }),
              "Weapon.json: cannot read file");
    EXPECT_EQ(errorOf([] { WeaponConfig::getInstance().JsonObject(); }),
              "Weapon.json: cannot read file");
    EXPECT_EQ(errorOf([] { RoleConfig::getInstance().GetDic(); }), "Role.json: cannot read file");
    EXPECT_EQ(errorOf([] { LevelDataConfig::getInstance().GetLevelData(); }),
              "Level.json: cannot read file");
    // Chapters come from their own file, so the same config object still serves them after its
    // level file has failed.
    EXPECT_EQ(LevelDataConfig::getInstance().GetChapterData().size(), 2u);
    EXPECT_EQ(EnemyConfig::getInstance().GetData("1001").Hp, 10);
}

TEST(TablesReload, BrokenDataNamesTheFileThePlaceAndWhatWasExpected) {
    struct Case {
        const char* overlay;
        std::function<void()> lookup;
        std::string message;
    };
    // Each case pairs an overlay folder with the lookup that trips over it. Syntax errors give
    // line and column, as in 3:8, while wrong types give the path of record key and member.
    const Case cases[] = {
        {"syntax_error", [] { EnemyConfig::getInstance().GetData("1001"); },
         "Enemy.json:3:8: syntax error while parsing object - unexpected string literal; expected "
         "'}'"},
        {"weapon_types", [] { WeaponConfig::getInstance().GetData("300"); },
         "Weapon.json: 300: Hurt: expected int, found string"},
        {"shapes", [] { EnemyConfig::getInstance().GetData("1002"); },
         "Enemy.json: 1002: expected an object, found int"},
        {"shapes", [] { LevelDataConfig::getInstance().GetChapterData(); },
         "Chapter.json: expected an array at the top, found object"},
        {"role_ids", [] { RoleConfig::getInstance().GetDic(); },
         "Role.json: role id 2 occurs twice"},
    };
    for (const auto& c : cases) {
        // Lives until the end of the pass, so both lookups see the same broken files.
        DataFolderCopy folder(c.overlay);
        loadTables(folder.path());
        EXPECT_EQ(errorOf(c.lookup), c.message) << c.overlay;
        // The failure repeats instead of leaving a half-built table behind.
        EXPECT_EQ(errorOf(c.lookup), c.message) << c.overlay;
    }
    // The rest of a table whose one record is broken still answers.
    DataFolderCopy folder("weapon_types");
    loadTables(folder.path());
    // Records are converted one at a time on lookup, so the wrong type in 300 does not stop 301. A
    // syntax error would fail the whole file.
    EXPECT_EQ(WeaponConfig::getInstance().GetData("301").Hurt, 30);
    EXPECT_EQ(RoleConfig::getInstance().GetList().size(), 3u);
}

TEST(TablesReload, TheWeaponFileIsEnumeratedInFileOrder) {
    loadTables(DataFolderCopy::realDataFolder());
    std::vector<std::string> keys;
    // JsonObject is called again for each comparison, which works only because it returns the same
    // object every time; iterators of two copies could not be compared.
    for (auto it = WeaponConfig::getInstance().JsonObject().begin();
         it != WeaponConfig::getInstance().JsonObject().end(); ++it)
        keys.push_back(it.key());
    // Stops the test on a wrong count, as the loop below indexes 20 keys without checking.
    ASSERT_EQ(keys.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(keys[i], std::to_string(300 + i));
}

class DefaultDataFolder : public testsupport::EngineTest {};

TEST_F(DefaultDataFolder, IsTheAssetsStreamingAssetsUntilSet) {
    setDataFolder("");
    EXPECT_EQ(dataFolder(), std::string(SURVIVOR_SOURCE_DIR) + "/assets/StreamingAssets");
    auto text = WeaponConfig::GetTextForStreamingAssets("Role.json");
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("\"Arms\""), std::string::npos);
    // A file that does not exist gives an empty optional, so callers of this function have to test
    // the result before using it.
    EXPECT_FALSE(WeaponConfig::GetTextForStreamingAssets("NoSuchFile.json").has_value());

    setDataFolder(DataFolderCopy::fixture("valid").string());
    EXPECT_EQ(dataFolder(), DataFolderCopy::fixture("valid").string());
    // The folder is process-wide, so it is set back before the test ends; otherwise later tests
    // could read the fixture.
    setDataFolder("");
}

}  // namespace
