// The promise of `--check-data`, kept by the game itself: data the check passes plays its
// battle (here eight seconds, every base weapon fitted in full, the bot answering the screens)
// without an error, and under the sanitizers without a report; data it refuses starts no
// battle, and start-up says why in the check's own lines. The cases are the shipped tables with
// members at the largest values the check takes, and with values that once crashed a game that
// played them all the same.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DataTrial.h"
#include "FuzzSupport.h"
#include "platform/json/Json.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr double kSeconds = 8;

struct Edit {
    const char* file;
    const char* record;  // the key, or "#N" in an array file; "*" for every record
    const char* member;
    const char* value;  // JSON
};

struct PromiseCase {
    const char* name;
    std::vector<Edit> edits;
    std::vector<std::string> faults;  // none: the data passes and plays

    friend void PrintTo(const PromiseCase& c, std::ostream* os) { *os << c.name; }
};

// The shipped data folder with the case's edits.
void writeFolder(const PromiseCase& c, const fs::path& dir) {
    fs::copy(fs::path(SURVIVOR_SOURCE_DIR) / "assets/StreamingAssets", dir,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const Edit& e : c.edits) {
        json::Value root = json::parse(fuzz::readFile(dir / e.file), e.file);
        auto edit = [&](json::Value& record) { record[e.member] = json::parse(e.value, "value"); };
        if (std::string(e.record) == "*")
            for (json::Value& record : root) edit(record);
        else if (e.record[0] == '#')
            edit(root.at(std::stoul(e.record + 1) - 1));
        else
            edit(root.at(std::string(e.record)));
        fuzz::writeFile(dir / e.file, root.dump(2));
    }
}

class DataPromise : public ::testing::TestWithParam<PromiseCase> {};

TEST_P(DataPromise, PassedDataPlaysAndRefusedDataStartsNoBattle) {
    const PromiseCase& c = GetParam();
    testsupport::TempFolder folder;
    writeFolder(c, folder.path());
    const fuzz::DataTrial trial = fuzz::tryDataFolder(folder.path().string(), kSeconds);
    EXPECT_EQ(trial.checkFaults, c.faults);
    EXPECT_NO_THROW(fuzz::checkPromise(trial, kSeconds));
    if (c.faults.empty()) {
        EXPECT_EQ(trial.result, "timeout") << "the battle did not last its seconds";
        EXPECT_GE(trial.battleSeconds + 1, kSeconds);
    }
}

const PromiseCase kCases[] = {
    {"shipped", {}, {}},
    // At the largest values the check takes.
    {"most_damage", {{"Weapon.json", "*", "Hurt", "2147483647"}}, {}},
    {"most_shots", {{"Weapon.json", "*", "Num", "100"}}, {}},
    {"largest_power", {{"WeaponPeijian.json", "1000", "dps_1", "3.4e38"}}, {}},
    {"farthest_and_largest",
     {{"WeaponPeijian.json", "1002", "Range", "10"}, {"WeaponPeijian.json", "1003", "size", "10"}},
     {}},
    // Speed parts at their bound, every other part at the largest float.
    {"strongest_parts",
     {{"WeaponPart.json", "*", "StrengthenValue", "3.4e38"},
      {"WeaponPart.json", "5003", "StrengthenValue", "10"},
      {"WeaponPart.json", "5008", "StrengthenValue", "10"},
      {"WeaponPart.json", "5013", "StrengthenValue", "10"}},
     {}},
    {"fullest_band",
     {{"Level.json", "#1", "numMin", "1000"}, {"Level.json", "#1", "numMax", "1000"}},
     {}},
    {"most_special_spawns",
     {{"Level.json", "#1", "BigMonster", "[[2001, 968]]"}},  // and 32 in the later waves
     {}},
    {"strongest_enemies", {{"Enemy.json", "*", "atk", "580000000"}}, {}},
    {"a_level_a_kill", {{"LevelUp.json", "*", "fitexp", "1"}}, {}},
    // Values a game that played refused data crashed on.
    {"damage_below_zero",
     {{"Weapon.json", "305", "Hurt", "-2147483648"}},
     {"Weapon.json: 305: Hurt: must not be negative, is -2147483648"}},
    {"shots_without_end",
     {{"Weapon.json", "305", "Num", "2147483647"}},
     {"Weapon.json: 305: Num: must be at most 100, is 2147483647"}},
    {"power_below_zero",
     {{"WeaponPeijian.json", "1000", "dps_1", "-2147483648"}},
     {"WeaponPeijian.json: 1000: dps_1: must not be negative, is -2.14748e+09"}},
    {"band_upside_down",
     {{"Level.json", "#1", "numMax", "-2147483648"}},
     {"Level.json: #1: numMax: -2147483648 is smaller than numMin 18"}},
    {"experience_below_zero",
     {{"LevelUp.json", "1", "fitexp", "-2147483648"}},
     {"LevelUp.json: 1: fitexp: must be at least 1, is -2147483648"}},
    {"special_spawns_without_end",
     {{"Level.json", "#2", "BigMonster", "[[2001, 1e30]]"}},
     {"Level.json: #2: BigMonster: level 101's special spawns add up to 1e+30 enemies here, "
      "more than 1000"}},
    {"damage_null",
     {{"Weapon.json", "305", "Hurt", "null"}},
     {"Weapon.json: 305: Hurt: expected int, found null"}},
    {"icon_of_nothing",
     {{"Chapter.json", "#2", "TitleIcon", "\"chapter2_titel\""}},
     {"Chapter.json: #2: TitleIcon: 'chapter2_titel' is no picture of the UI package XZJM"}},
};

INSTANTIATE_TEST_SUITE_P(Shipped, DataPromise, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
