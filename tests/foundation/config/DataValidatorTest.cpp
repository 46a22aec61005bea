/*
 * Runs validateDataFolder on copies of a valid data folder and compares the whole ordered list of
 * problem texts, so an extra, missing or misplaced report fails a test too. Faults enter in three
 * ways: fixture folders laid over the valid one, single values replaced in a parsed record, and
 * edits of the raw text for faults that a parsed tree would lose, such as repeated members.
 * Templates and pictures lie outside the data files, so the validator asks for them through the
 * callbacks in DataReferences, which tests replace to make one missing.
 */
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataFolderCopy.h"
#include "foundation/config/DataValidator.h"
#include "platform/json/Json.h"

namespace {

// Every template and every picture the data names is there, unless a test says otherwise.
DataReferences everythingThere() {
    // The first callback answers for a template path, the second for a picture given by package
    // and item. A test replaces just the one it is about, so the other cannot add problems of its
    // own.
    return {[](const std::string&) { return true; },
            [](const std::string&, const std::string&) { return true; }};
}

// Comparing texts checks the wording and the order along with the faults, and a failed comparison
// prints readable lines.
std::vector<std::string> texts(const std::vector<DataProblem>& problems) {
    std::vector<std::string> out;
    for (const auto& p : problems) out.push_back(p.text());
    return out;
}

TEST(DataValidator, TheGamesOwnDataFolderHasNoProblems) {
    auto problems = validateDataFolder(DataFolderCopy::realDataFolder(), everythingThere());
    // Compared with an empty list instead of checking empty(), so that a failure prints the
    // problems found in the data.
    EXPECT_EQ(texts(problems), std::vector<std::string>{});
}

TEST(DataValidator, AProblemNamesFileKeyAndField) {
    // File, record, member and message are joined by ": ". In an array file the record is "#" and
    // its position counted from 1; a part that does not apply is written as "-", as in "Role.json:
    // -: -: cannot read file".
    DataProblem p{"Level.json", "#3", "numMax", "4 is smaller than numMin 5"};
    EXPECT_EQ(p.text(), "Level.json: #3: numMax: 4 is smaller than numMin 5");
}

TEST(DataValidator, EnemyIdsThatAreNoIntegerAreReportedNotConverted) {
    DataFolderCopy folder;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the validator reads it. The numbers for the ordinary enemies add up to 0.7, below the limit
    // of 1, which leaves the ids as the only faults.
    std::ofstream(folder.path() + "/Level.json")
        << R"([{"LevelID": 101, "Time": 0, "numMin": 1, "numMax": 2, "MonsterAdd": 1,
                "Monster": [[1001, 0.5], [1e30, 0.1], [-3, 0.1]], "BigMonster": [[4e9, 1]]}])";
    auto problems = validateDataFolder(folder.path(), everythingThere());
    // 1e30 and 4e9 are above 2147483647, the largest 32-bit int, and C++ leaves converting such a
    // floating-point value to int undefined. The check must therefore come before the conversion.
    // The id 1001 in the same list is fine and is not mentioned.
    EXPECT_EQ(texts(problems), (std::vector<std::string>{
                                   "Level.json: #1: Monster: enemy id 1e+30 is out of range",
                                   "Level.json: #1: Monster: enemy id -3 is out of range",
                                   "Level.json: #1: BigMonster: enemy id 4e+09 is out of range",
                               }));
}

// One case of a folder with faults. The three ways to break it can be combined: an overlay, files
// taken away, and templates reported as missing. An empty overlay name leaves the valid folder as
// it is.
struct BrokenFolder {
    const char* name;
    const char* overlay;  // fixture folder laid over the valid one
    std::vector<std::string> removed;
    // Paths for which templateExists answers no; the data files themselves stay untouched.
    std::set<std::string> missingTemplates;
    std::vector<std::string> expected;  // every problem, in order

    // GoogleTest finds this function through the argument's type and prints the case by its name
    // in place of the raw bytes of the struct.
    friend void PrintTo(const BrokenFolder& c, std::ostream* os) { *os << c.name; }
};

class BrokenFolders : public ::testing::TestWithParam<BrokenFolder> {};

TEST_P(BrokenFolders, EveryFaultIsReportedOnce) {
    const BrokenFolder& c = GetParam();
    DataFolderCopy folder(c.overlay, c.removed);
    DataReferences references = everythingThere();
    // Only the template question is replaced; pictures still all exist. The lambda may hold `c` by
    // reference because the parameter outlives the test body.
    references.templateExists = [&](const std::string& path) {
        return !c.missingTemplates.count(path);
    };
    auto problems = validateDataFolder(folder.path(), references);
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
    // The pools a weapon takes besides its own are the weapon table's: a standing effect and
    // the object a weapon's shot leaves.
    {"missing_sub_templates",
     "",
     {},
     {"Prefab/ZiDan/312_zhuque", "Prefab/ZiDan/314_freeze", "Prefab/ZiDan/307_dg"},
     {"Weapon.json: 307: -: no template Prefab/ZiDan/307_dg (its sub-object)",
      "Weapon.json: 312: -: no template Prefab/ZiDan/312_zhuque (its standing effect)",
      "Weapon.json: 314: -: no template Prefab/ZiDan/314_freeze (its sub-object)"}},
};

// GoogleTest allows only letters, digits and underscores in these names and wants each one once,
// so every case name in the table must keep to that.
INSTANTIATE_TEST_SUITE_P(DataValidator, BrokenFolders, ::testing::ValuesIn(kBrokenFolders),
                         [](const auto& info) { return std::string(info.param.name); });

// One member of one record of the valid folder set to a value (JSON text), and every problem
// that must follow.
struct Mutation {
    // Name of the file inside the folder copy. It is also used to build the test's name, up to the
    // first dot.
    const char* file;
    // Positions after "#" count from 1, as in the problem texts, so "#3" in Level.json is the
    // third wave.
    const char* record;  // the key, or "#N" in an array file
    const char* member;  // "" replaces the whole record
    // JSON text and not a number, so that a case can also set null, a list, a string or a whole
    // object.
    const char* value;
    // An empty list means that the value must be accepted. Such cases stand beside refused ones to
    // fix a limit from both sides.
    std::vector<std::string> expected;

    // Prints the changed place and its value, which tells more about a failed case than the bytes
    // of five members.
    friend void PrintTo(const Mutation& m, std::ostream* os) {
        *os << m.file << " " << m.record << " " << m.member << " = " << m.value;
    }
};

class Mutations : public ::testing::TestWithParam<Mutation> {};

// Each case reads a file, changes one spot, writes the file back and validates the whole folder.
// Faults that the change causes in other files are therefore part of the expected list, as when an
// enemy's health becomes too large for the waves in Level.json.
TEST_P(Mutations, ValuesNoGameCouldMeanAreReported) {
    const Mutation& m = GetParam();
    DataFolderCopy folder;
    json::Value root = json::parse(folder.read(m.file), m.file);
    // This has to be a reference into `root`, because the tree is written back below and a copy
    // would lose the change. For "#3", skipping the "#" gives 3, and 3 - 1 = 2 is the index in the
    // array; other files are looked up by key.
    json::Value& record =
        m.record[0] == '#' ? root.at(std::stoul(m.record + 1) - 1) : root.at(std::string(m.record));
    json::Value value = json::parse(m.value, "value");
    // With an empty member name the value takes the place of the whole record. That is how the
    // cases with missing members are made: "{}" for enemy 1002 leaves it without Hp.
    if (*m.member)
        record[m.member] = value;
    else
        record = value;
    // The validator reads from the disk, so the changed tree must be written before it runs.
    folder.write(m.file, root.dump(2));
    auto problems = validateDataFolder(folder.path(), everythingThere());
    EXPECT_EQ(texts(problems), m.expected);
}

// Many cases come in pairs around a limit: Range 10 passes and 10.5 fails, and 998 special enemies
// pass since wave 4 adds 2 to make 1000. A value of 1e39 fits a double but not a float, whose
// largest value is about 3.4e38. Health of 1800000000 is fine in wave 1, but times 1.5, 1.2 and
// 2.5 it gives 2.7, 2.16 and 4.5 billion, all above 2147483647, so waves 2, 3 and 4 each report
// it.
const Mutation kMutations[] = {
    // Enemies: health, damage, speed and counts.
    {"Enemy.json", "1001", "Hp", "-5", {"Enemy.json: 1001: Hp: must be at least 1, is -5"}},
    {"Enemy.json", "1001", "Hp", "0", {"Enemy.json: 1001: Hp: must be at least 1, is 0"}},
    {"Enemy.json", "1002", "", "{}", {"Enemy.json: 1002: Hp: missing, must be at least 1"}},
    {"Enemy.json", "1001", "atk", "-1", {"Enemy.json: 1001: atk: must not be negative, is -1"}},
    {"Enemy.json", "1001", "atk", "0", {}},  // an enemy that only gets in the way
    {"Enemy.json", "1001", "speed", "-2", {"Enemy.json: 1001: speed: must not be negative, is -2"}},
    {"Enemy.json", "1001", "Num", "-1", {"Enemy.json: 1001: Num: must not be negative, is -1"}},
    // Weapons.
    {"Weapon.json", "300", "Hurt", "-10", {"Weapon.json: 300: Hurt: must not be negative, is -10"}},
    {"Weapon.json", "300", "Hurt", "0", {}},  // a weapon that only slows or pushes
    {"Weapon.json",
     "300",
     "Attack",
     "-1",
     {"Weapon.json: 300: Attack: must not be negative, is -1"}},
    {"Weapon.json", "300", "Range", "-3", {"Weapon.json: 300: Range: must not be negative, is -3"}},
    {"Weapon.json", "300", "Num", "-2", {"Weapon.json: 300: Num: must be at least 1, is -2"}},
    // Every shot of a cycle is an object in flight.
    {"Weapon.json", "300", "Num", "100", {}},
    {"Weapon.json",
     "300",
     "Num",
     "2147483647",
     {"Weapon.json: 300: Num: must be at most 100, is 2147483647"}},
    // Damage is held inside the int range wherever it is added up.
    {"Weapon.json", "300", "Hurt", "2147483647", {}},
    {"Weapon.json",
     "300",
     "Hurt",
     "-2147483648",
     {"Weapon.json: 300: Hurt: must not be negative, is -2147483648"}},
    // A null is no number: read as missing it made a weapon that does no damage.
    {"Weapon.json", "300", "Hurt", "null", {"Weapon.json: 300: Hurt: expected int, found null"}},
    {"Weapon.json",
     "300",
     "Parts",
     "[1000, null]",
     {"Weapon.json: 300: Parts: expected int[] of whole numbers, found null"}},
    {"Weapon.json", "300", "Coo", "-1", {"Weapon.json: 300: Coo: must be greater than 0, is -1"}},
    {"Weapon.json", "300", "Time", "-1", {"Weapon.json: 300: Time: must not be negative, is -1"}},
    {"Weapon.json",
     "300",
     "Strike",
     "1e39",
     {"Weapon.json: 300: Strike: 1e+39 is out of range for a float"}},
    {"Weapon.json",
     "301",
     "",
     "{\"Id\": 301, \"Type\": 1}",
     {"Weapon.json: 301: Num: missing, must be at least 1",
      "Weapon.json: 301: Coo: missing, must be greater than 0"}},
    // Parts and accessories.
    {"WeaponPart.json",
     "13",
     "StrengthenValue",
     "-0.1",
     {"WeaponPart.json: 13: StrengthenValue: must not be negative, is -0.1"}},
    {"WeaponPart.json",
     "13",
     "StrengthenValue",
     "3.5e38",
     {"WeaponPart.json: 13: StrengthenValue: 3.5e+38 is out of range for a float"}},
    {"WeaponPeijian.json",
     "1000",
     "dps_1",
     "-0.25",
     {"WeaponPeijian.json: 1000: dps_1: must not be negative, is -0.25"}},
    {"WeaponPeijian.json",
     "1002",
     "Range",
     "-0.2",
     {"WeaponPeijian.json: 1002: Range: must not be negative, is -0.2"}},
    {"WeaponPeijian.json",
     "1003",
     "size",
     "-1e39",
     {"WeaponPeijian.json: 1003: size: -1e+39 is out of range for a float"}},
    {"WeaponPeijian.json",
     "1005",
     "time",
     "-3",
     {"WeaponPeijian.json: 1005: time: must not be negative, is -3"}},
    {"WeaponPeijian.json",
     "1005",
     "Cost",
     "-100",
     {"WeaponPeijian.json: 1005: Cost: must not be negative, is -100"}},
    {"WeaponPeijian.json", "1005", "num", "-1", {}},  // only 1 limits the kind
    // The character's speed follows a speed part (13); health and the whole points are held.
    {"WeaponPart.json", "13", "StrengthenValue", "10", {}},
    {"WeaponPart.json",
     "13",
     "StrengthenValue",
     "10.5",
     {"WeaponPart.json: 13: StrengthenValue: must be at most 10 for a speed part, is 10.5"}},
    {"WeaponPart.json", "14", "StrengthenValue", "3.4e38", {}},
    {"WeaponPart.json", "15", "StrengthenValue", "3.4e38", {}},
    {"WeaponPeijian.json", "1000", "dps_1", "3.4e38", {}},  // the damage it makes is held
    {"WeaponPeijian.json", "1002", "Range", "10", {}},
    {"WeaponPeijian.json",
     "1002",
     "Range",
     "10.5",
     {"WeaponPeijian.json: 1002: Range: must be at most 10, is 10.5"}},
    {"WeaponPeijian.json",
     "1003",
     "size",
     "1e30",
     {"WeaponPeijian.json: 1003: size: must be at most 10, is 1e+30"}},
    {"WeaponPeijian.json",
     "1000",
     "dps_1",
     "-2147483648",
     {"WeaponPeijian.json: 1000: dps_1: must not be negative, is -2.14748e+09"}},
    // Waves.
    {"Level.json", "#1", "Time", "-5", {"Level.json: #1: Time: must not be negative, is -5"}},
    {"Level.json", "#1", "Time", "5", {}},  // the first wave starts at once whatever it says
    {"Level.json",
     "#1",
     "ChapterID",
     "-1",
     {"Level.json: #1: ChapterID: must not be negative, is -1"}},
    {"Level.json",
     "#2",
     "LevelID",
     "-102",
     {"Level.json: #2: LevelID: must not be negative, is -102"}},
    {"Level.json", "#1", "numMin", "-1", {"Level.json: #1: numMin: must not be negative, is -1"}},
    {"Level.json",
     "#1",
     "numMax",
     "1001",
     {"Level.json: #1: numMax: must be at most 1000, is 1001"}},
    {"Level.json",
     "#1",
     "numMax",
     "-2147483648",
     {"Level.json: #1: numMax: -2147483648 is smaller than numMin 10"}},
    {"Level.json",
     "#1",
     "MonsterAdd",
     "1e39",
     {"Level.json: #1: MonsterAdd: 1e+39 is out of range for a float"}},
    {"Level.json",
     "#1",
     "Monster",
     "[[1001, 0.5], [1002, 1e39]]",
     {"Level.json: #1: Monster: 1e+39 is out of range for a float"}},
    {"Level.json",
     "#3",
     "BigMonster",
     "[[2001, -1]]",
     {"Level.json: #3: BigMonster: enemy 2001 has a negative count"}},
    {"Level.json",
     "#3",
     "BigMonster",
     "[[2001, 1.5]]",
     {"Level.json: #3: BigMonster: enemy 2001 has a count of 1.5, not a whole number"}},
    {"Level.json", "#3", "BigMonster", "[[2001, 0]]", {}},
    // Every special spawn and its copies wait as routines from the start of their wave.
    {"Level.json", "#3", "BigMonster", "[[2001, 998]]", {}},  // and wave 4's two: 1000
    {"Level.json",
     "#3",
     "BigMonster",
     "[[2001, 1e30]]",
     {"Level.json: #3: BigMonster: level 101's special spawns add up to 1e+30 enemies here, "
      "more than 1000"}},
    // Scaled at spawn by MonsterAdd 1.0, 1.5, 1.2 (wave 3 keeps wave 1's mix) and 2.5.
    {"Enemy.json",
     "1002",
     "Hp",
     "1800000000",
     {"Level.json: #2: MonsterAdd: turns enemy 1002's Hp 1800000000 into more than an int holds",
      "Level.json: #3: MonsterAdd: turns enemy 1002's Hp 1800000000 into more than an int holds",
      "Level.json: #4: MonsterAdd: turns enemy 1002's Hp 1800000000 into more than an int holds"}},
    // Chapters, experience and roles.
    {"Chapter.json", "#1", "Id", "-1", {"Chapter.json: #1: Id: must not be negative, is -1"}},
    // Icons are item names, which become file names of the package's pictures.
    {"Chapter.json",
     "#2",
     "TitleIcon",
     "\"../../../etc/passwd\"",
     {"Chapter.json: #2: TitleIcon: '../../../etc/passwd' is not a plain name (letters, digits, "
      "'_', '-' and '.', not starting with '.', no \"..\", at most 128 characters)"}},
    {"Chapter.json",
     "#1",
     "LockIcon",
     "\"chapter1 lock\"",
     {"Chapter.json: #1: LockIcon: 'chapter1 lock' is not a plain name (letters, digits, '_', "
      "'-' and '.', not starting with '.', no \"..\", at most 128 characters)"}},
    {"LevelUp.json", "2", "fitexp", "-9", {"LevelUp.json: 2: fitexp: must be at least 1, is -9"}},
    {"LevelUp.json",
     "2",
     "fitexp",
     "-2147483648",
     {"LevelUp.json: 2: fitexp: must be at least 1, is -2147483648"}},
    // The ids that should follow lie beyond an int: said, not wrapped.
    {"Role.json",
     "#1",
     "Id",
     "2147483647",
     {"Role.json: #2: Id: is 2, expected 2147483648 (ids are consecutive)",
      "Role.json: #3: Id: is 3, expected 2147483649 (ids are consecutive)"}},
    {"Role.json", "#2", "Hp", "0", {"Role.json: #2: Hp: must be at least 1, is 0"}},
    {"Role.json", "#1", "ATK", "-10", {"Role.json: #1: ATK: must not be negative, is -10"}},
    {"Role.json", "#1", "MSpeed", "-35", {"Role.json: #1: MSpeed: must not be negative, is -35"}},
    {"Role.json", "#1", "ShotNum", "-1", {"Role.json: #1: ShotNum: must not be negative, is -1"}},
    {"Role.json", "#2", "Cost", "-500", {"Role.json: #2: Cost: must not be negative, is -500"}},
    {"Role.json",
     "#1",
     "GoldAdd",
     "1e39",
     {"Role.json: #1: GoldAdd: 1e+39 is out of range for a float"}},
    {"Role.json", "#1", "GoldAdd", "-0.1", {}},  // a role that earns less
    // The test table: nothing reads it, but an infinite float is still refused.
    {"test.json", "1", "speed", "1e39", {"test.json: 1: speed: 1e+39 is out of range for a float"}},
    {"test.json", "1", "Harm", "-1", {}},
};

INSTANTIATE_TEST_SUITE_P(DataValidator, Mutations, ::testing::ValuesIn(kMutations),
                         [](const auto& info) {
                             // The index keeps the names apart, since many cases change the same
                             // member of the same file. The first case becomes "0_Enemy_Hp", and
                             // the third, which replaces a whole record, "2_Enemy_record".
                             std::string name = std::to_string(info.index) + "_";
                             const Mutation& m = info.param;
                             // Stops at the dot, because GoogleTest does not accept one in a test
                             // name. The value is left out for the same reason: it may hold signs,
                             // brackets or quotes.
                             for (const char* c = m.file; *c && *c != '.'; ++c) name += *c;
                             name += std::string("_") + (*m.member ? m.member : "record");
                             return name;
                         });

// The chapter screens show the icons as pictures of the package "XZJM": a name of none shows
// nothing, so it is reported, once for each icon.
TEST(DataValidator, AChapterIconThatNamesNoPictureIsReported) {
    DataFolderCopy folder;
    std::string text = folder.read("Chapter.json");
    // The length 13 is that of "chapter2_lock", and the new name is just as long. If the name were
    // not in the file, find would return npos and replace would throw, so the test could not go on
    // with an unchanged file.
    text.replace(text.find("chapter2_lock"), 13, "chapter2_lokc");
    folder.write("Chapter.json", text);
    DataReferences references = everythingThere();
    std::vector<std::pair<std::string, std::string>> asked;
    // Records each question before answering it, so the test sees what was asked as well as what
    // was reported. Only the misspelt name is refused.
    references.pictureExists = [&](const std::string& package, const std::string& item) {
        asked.emplace_back(package, item);
        return item != "chapter2_lokc";
    };
    auto problems = validateDataFolder(folder.path(), references);
    EXPECT_EQ(
        texts(problems),
        std::vector<std::string>{
            "Chapter.json: #2: LockIcon: 'chapter2_lokc' is no picture of the UI package XZJM"});
    // The count includes the icons that do exist, so a validator that stopped at the first bad
    // name or asked twice about one would be noticed. The first question shows that package and
    // item arrive in that order.
    EXPECT_EQ(asked.size(), 6u);
    EXPECT_EQ(asked.front(), std::make_pair(std::string("XZJM"), std::string("chapter1_title")));
}

TEST(DataValidator, RepeatedMembersOfARecordAreReportedLikeRepeatedKeys) {
    DataFolderCopy folder;
    // Works on the raw text, because a parsed object keeps a single value for each name and would
    // lose the repetition when written back. Only the first match is changed, which lies in enemy
    // 1002 for the health and in wave #3 for the time.
    auto replace = [&](const std::string& file, const std::string& from, const std::string& to) {
        std::string text = folder.read(file);
        auto at = text.find(from);
        // Without this check a text that no longer matches would go unexplained. ASSERT_NE leaves
        // only the lambda, so the test itself runs on and still reaches the comparison at the end.
        ASSERT_NE(at, std::string::npos) << from;
        folder.write(file, text.replace(at, from.size(), to));
    };
    // Hp now occurs three times but is expected in one report, so a member is named once however
    // often it is repeated. The added atk stands before the record's own, which makes that a
    // repetition too.
    replace("Enemy.json", R"("Hp": 25,)", R"("Hp": 25, "atk": 1, "Hp": 26, "Hp": 27,)");
    replace("Level.json", R"("Time": 30,)", R"("Time": 30, "Time": 40,)");
    // Names inside a member's value are no members of the record.
    replace("test.json", R"("DDD": [[1, 2], [3]])",
            R"("DDD": [[1, 2], [3]], "x": [{"a": 1, "a": 2}])");
    auto problems = validateDataFolder(folder.path(), everythingThere());
    // The repeated values are acceptable in themselves, so the repetition is all there is to
    // report. The inner "a" of test.json is missing from the list because only the names directly
    // in a record count.
    EXPECT_EQ(texts(problems), (std::vector<std::string>{
                                   "Enemy.json: 1002: atk: member occurs more than once",
                                   "Enemy.json: 1002: Hp: member occurs more than once",
                                   "Level.json: #3: Time: member occurs more than once",
                               }));
}

}  // namespace
