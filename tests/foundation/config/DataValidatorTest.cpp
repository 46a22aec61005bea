#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataFolderCopy.h"
#include "foundation/config/DataValidator.h"

namespace {

std::vector<std::string> texts(const std::vector<DataProblem>& problems) {
    std::vector<std::string> out;
    for (const auto& p : problems) out.push_back(p.text());
    return out;
}

TEST(DataValidator, TheGamesOwnDataFolderHasNoProblems) {
    auto problems = validateDataFolder(DataFolderCopy::realDataFolder(),
                                       [](const std::string&) { return true; });
    EXPECT_EQ(texts(problems), std::vector<std::string>{});
}

TEST(DataValidator, AProblemNamesFileKeyAndField) {
    DataProblem p{"Level.json", "#3", "numMax", "4 is smaller than numMin 5"};
    EXPECT_EQ(p.text(), "Level.json: #3: numMax: 4 is smaller than numMin 5");
}

TEST(DataValidator, EnemyIdsThatAreNoIntegerAreReportedNotConverted) {
    DataFolderCopy folder;
    std::ofstream(folder.path() + "/Level.json")
        << R"([{"LevelID": 101, "Time": 0, "numMin": 1, "numMax": 2, "MonsterAdd": 1,
                "Monster": [[1001, 0.5], [1e30, 0.1], [-3, 0.1]], "BigMonster": [[4e9, 1]]}])";
    auto problems = validateDataFolder(folder.path(), [](const std::string&) { return true; });
    EXPECT_EQ(texts(problems), (std::vector<std::string>{
                                   "Level.json: #1: Monster: enemy id 1e+30 is out of range",
                                   "Level.json: #1: Monster: enemy id -3 is out of range",
                                   "Level.json: #1: BigMonster: enemy id 4e+09 is out of range",
                               }));
}

struct BrokenFolder {
    const char* name;
    const char* overlay;  // fixture folder laid over the valid one
    std::vector<std::string> removed;
    std::set<std::string> missingTemplates;
    std::vector<std::string> expected;  // every problem, in order

    friend void PrintTo(const BrokenFolder& c, std::ostream* os) { *os << c.name; }
};

class BrokenFolders : public ::testing::TestWithParam<BrokenFolder> {};

TEST_P(BrokenFolders, EveryFaultIsReportedOnce) {
    const BrokenFolder& c = GetParam();
    DataFolderCopy folder(c.overlay, c.removed);
    auto problems = validateDataFolder(
        folder.path(), [&](const std::string& path) { return !c.missingTemplates.count(path); });
    EXPECT_EQ(texts(problems), c.expected);
}

const BrokenFolder kBrokenFolders[] = {
    {"valid", "", {}, {}, {}},
    {"missing_files",
     "",
     {"Weapon.json", "Role.json", "test.json"},
     {},
     {"Weapon.json: -: -: cannot read file", "Role.json: -: -: cannot read file"}},
    {"syntax_error",
     "syntax_error",
     {},
     {},
     {"Enemy.json: -: -: line 3, column 8: syntax error while parsing object - unexpected string "
      "literal; expected '}'"}},
    {"member_types",
     "weapon_types",
     {},
     {},
     {"Weapon.json: 300: Hurt: expected int, found string",
      "Weapon.json: 300: Strike: expected float, found bool",
      "Weapon.json: 300: Parts: expected int[] of whole numbers, found string"}},
    {"weapon_links",
     "weapon_links",
     {},
     {},
     {"Weapon.json: 300: Upgrade: weapon 399 has no record",
      "Weapon.json: 300: Upgrade: weapon 305 is a base weapon (Type 0)",
      "Weapon.json: 303: Id: is 330, must equal the key",
      "Weapon.json: 304: Id: missing, must equal the key",
      "Weapon.json: 305: Upgrade: weapon 301 is already a super weapon of 300",
      "Weapon.json: 306: Position: group 2 has no part of attribute 2",
      "Weapon.json: 307: Position: part 77 has no record in WeaponPart.json",
      "Weapon.json: 310: Num: must be at least 1, is 0",
      "Weapon.json: 310: Coo: must be greater than 0, is 0",
      "Weapon.json: 310: Parts: 1009 is not an accessory kind",
      "Weapon.json: 315: Position: needs 15 part ids, has 14"}},
    {"part_rules",
     "part_rules",
     {},
     {},
     {"WeaponPart.json: 12: StrengthenValue: 0.5 adds no whole point",
      "WeaponPart.json: 16: Attribute: 7 is not 0 to 4",
      "WeaponPart.json: 16: StrengthenType: 9 is not 0 to 4"}},
    {"wave_rules",
     "wave_rules",
     {},
     {},
     {"Level.json: #1: Monster: pair 2 has fewer than two numbers",
      "Level.json: #1: Monster: enemy 1001 is listed twice",
      "Level.json: #1: Monster: enemy 1009 has no record in Enemy.json",
      "Level.json: #1: Monster: probabilities add up to 1.25, more than 1",
      "Level.json: #1: BigMonster: enemy 2009 has no record in Enemy.json",
      "Level.json: #2: numMax: 4 is smaller than numMin 5",
      "Level.json: #2: MonsterAdd: must be greater than 0, is 0",
      "Level.json: #2: Monster: the first wave of a level needs a spawn mix",
      "Level.json: #3: Time: 0 is not after the previous wave's 0",
      "Level.json: #3: Monster: enemy id 1001.5 is not a whole number",
      "Level.json: #3: BigMonster: pair 1 has fewer than two numbers"}},
    {"no_battle_level",
     "no_battle_level",
     {},
     {},
     {"Level.json: -: LevelID: no wave of level 101"}},
    {"role_ids",
     "role_ids",
     {},
     {},
     {"Role.json: #2: Arms: weapon 399 has no record in Weapon.json",
      "Role.json: #3: Id: 2 occurs twice", "Role.json: #3: Arms: weapon 301 is not a base weapon",
      "Role.json: #4: Id: is 5, expected 4 (ids are consecutive)",
      "Role.json: #4: State: 3 is not 0, 1 or 2"}},
    {"missing_records",
     "missing_records",
     {},
     {},
     {"WeaponPeijian.json: 1004: -: missing record",
      "LevelUp.json: 3: playerlevel: is 4, must equal the key",
      "LevelUp.json: 3: fitexp: must be at least 1, is 0", "LevelUp.json: 1: -: missing record"}},
    // A record that is not an object is left out, so the waves that use it are reported too.
    {"shapes",
     "shapes",
     {},
     {},
     {"Enemy.json: 1002: -: expected an object, found int",
      "Enemy.json: boss: -: key is not a decimal number",
      "Enemy.json: 2001: -: key occurs more than once",
      "Level.json: #1: Monster: enemy 1002 has no record in Enemy.json",
      "Level.json: #2: Monster: enemy 1002 has no record in Enemy.json",
      "Level.json: #4: Monster: enemy 1002 has no record in Enemy.json",
      "Chapter.json: -: -: expected an array at the top, found object"}},
    {"missing_templates",
     "",
     {},
     {"Prefab/ZiDan/305", "Prefab/Enemy/2001"},
     {"Weapon.json: 305: -: no template Prefab/ZiDan/305",
      "Level.json: #3: BigMonster: enemy 2001 has no template Prefab/Enemy/2001",
      "Level.json: #4: BigMonster: enemy 2001 has no template Prefab/Enemy/2001"}},
};

INSTANTIATE_TEST_SUITE_P(DataValidator, BrokenFolders, ::testing::ValuesIn(kBrokenFolders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
