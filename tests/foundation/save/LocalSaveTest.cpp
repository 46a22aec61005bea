/*
 * Pins down how values travel through LocalSave: which store slot a type goes to, what text the
 * compound types become, and what a load gives when the key is missing or holds the wrong form.
 * Tests save a value or plant a raw one in prefs(), read it back and inspect the captured log,
 * since a default from a failed load can look like a stored value. restart() puts a new store on
 * the same file, so whatever is read after it must have reached the disk. The last test takes the
 * same path through GameData's gold.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/save/GameData.h"
#include "foundation/save/LocalDataName.h"
#include "foundation/save/LocalSave.h"
#include "foundation/save/RoleItem.h"
#include "foundation/save/SaveFixture.h"

namespace {

using Kind = store::SettingsStore::Kind;
using testsupport::LogCapture;

class LocalSaveTest : public testsupport::SaveTest {
protected:
    // Saves, restarts the store from its file and loads again.
    template <class T>
    T roundTrip(const std::string& key, const T& value) {
        // Saved with the immediate flag, because restart() drops the store together with anything
        // not yet written. EXPECT is needed here: a gtest ASSERT returns without a value, which a
        // function returning T does not allow.
        EXPECT_TRUE(LocalSave::SaveData(key, value, true));
        restart();
        return LocalSave::LoadData<T>(key);
    }
};

TEST_F(LocalSaveTest, AMissingKeyGivesTheDefaultAndSaysSo) {
    LogCapture log;
    EXPECT_EQ(LocalSave::LoadData<int32_t>("PlayerGold"), 0);
    EXPECT_EQ(LocalSave::LoadData<float>("a"), 0.f);
    EXPECT_EQ(LocalSave::LoadData<std::string>("b"), "");
    EXPECT_TRUE(LocalSave::LoadData<std::vector<float>>("SettingVolume").empty());
    EXPECT_TRUE(LocalSave::LoadData<SuperWeaponUnlockMap>("NowUnlockSuperWeapon").empty());
    // The optional form yields nullopt for a missing key, so a caller can tell "never saved" from
    // a stored item that happens to hold default values.
    EXPECT_EQ(LocalSave::LoadData<std::optional<RoleItem>>("RoleItemCache1"), std::nullopt);

    // Six loads give six lines in call order. ASSERT stops the test before lines[5] is read from a
    // shorter list.
    ASSERT_EQ(log.lines.size(), 6u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.lines[0].text, "Use default data: PlayerGold");
    EXPECT_EQ(log.lines[5].text, "Use default data: RoleItemCache1");
    EXPECT_TRUE(prefs().keys().empty()) << "reading stores nothing";
}

TEST_F(LocalSaveTest, EachTypeGoesToItsSlotAndComesBack) {
    EXPECT_EQ(roundTrip<int32_t>("i", -5), -5);
    EXPECT_EQ(prefs().kindOf("i"), Kind::Int);
    // 4000000000 is above int32_t's maximum of 2147483647, so this shows that an unsigned value
    // keeps its full range in the Int slot.
    EXPECT_EQ(roundTrip<uint32_t>("u", 4000000000u), 4000000000u);
    EXPECT_EQ(prefs().kindOf("u"), Kind::Int);
    EXPECT_EQ(roundTrip<float>("f", 0.4f), 0.4f);
    EXPECT_EQ(prefs().kindOf("f"), Kind::Float);
    // A double shares the Float slot. 0.25 is a power of two and exact in both types, so the
    // comparison holds even after narrowing to float.
    EXPECT_EQ(roundTrip<double>("d", 0.25), 0.25);
    EXPECT_EQ(prefs().kindOf("d"), Kind::Float);
    EXPECT_EQ(roundTrip<std::string>("s", "火焰 {not json"), "火焰 {not json");
    EXPECT_EQ(prefs().GetString("s"), "火焰 {not json") << "strings are stored as they are";
    EXPECT_TRUE(LocalSave::SaveData("literal", "bgm1", true));
    EXPECT_EQ(prefs().GetString("literal"), "bgm1") << "a literal is a string, not JSON text";
}

TEST_F(LocalSaveTest, OtherTypesAreStoredAsCompactJson) {
    EXPECT_EQ(roundTrip("SettingVolume", std::vector<float>{0.4f, 1.f}),
              (std::vector<float>{0.4f, 1.f}));
    // 0.4f is really about 0.400000006, yet the text holds the short 0.4, which reads back as the
    // same float; 1.f is written without a fraction.
    EXPECT_EQ(prefs().GetString("SettingVolume"), "[0.4,1]");

    EXPECT_EQ(roundTrip("RoleItemCache1", RoleItem{1, 2}), (RoleItem{1, 2}));
    EXPECT_EQ(prefs().GetString("RoleItemCache1"), R"({"Id":1,"state":2})");
    EXPECT_EQ(LocalSave::LoadData<std::optional<RoleItem>>("RoleItemCache1"), (RoleItem{1, 2}));
}

TEST_F(LocalSaveTest, TheSuperWeaponMapKeepsItsInsertionOrder) {
    SuperWeaponUnlockMap single;
    single["300"] = {"318"};
    EXPECT_EQ(roundTrip(LocalDataName::NowUnlockSuperWeapon, single), single);
    EXPECT_EQ(prefs().GetString("NowUnlockSuperWeapon"), R"({"300":["318"]})");

    SuperWeaponUnlockMap several;
    // 319 goes in before 300, the reverse of sorted order, so a map that sorts its keys would fail
    // both the text check and the begin() check.
    several["319"] = {"318", "317"};
    several["300"] = {"318"};
    SuperWeaponUnlockMap loaded = roundTrip(LocalDataName::NowUnlockSuperWeapon, several);
    EXPECT_EQ(prefs().GetString("NowUnlockSuperWeapon"), R"({"319":["318","317"],"300":["318"]})");
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded.begin()->first, "319");
    EXPECT_EQ(loaded["319"], (std::vector<std::string>{"318", "317"}));
}

TEST_F(LocalSaveTest, AValueOfTheWrongFormWarnsGivesTheDefaultAndStays) {
    // Planted directly in the store, past SaveData, to get values in the wrong slot, unfinished
    // JSON and valid JSON of another shape.
    prefs().SetString("text", "abc");
    prefs().SetInt("number", 7);
    prefs().SetString("broken", "[1,");
    prefs().SetString("object", R"({"a":1})");
    prefs().SetString("badRole", R"({"Id":"one","state":2})");
    prefs().SetString("array", "[1]");

    LogCapture log;
    EXPECT_EQ(LocalSave::LoadData<int32_t>("text"), 0);
    EXPECT_EQ(LocalSave::LoadData<float>("text"), 0.f);
    EXPECT_EQ(LocalSave::LoadData<std::string>("number"), "");
    EXPECT_TRUE(LocalSave::LoadData<std::vector<float>>("broken").empty());
    EXPECT_TRUE(LocalSave::LoadData<std::vector<float>>("object").empty());
    EXPECT_TRUE(LocalSave::LoadData<SuperWeaponUnlockMap>("array").empty());
    // Only Id is malformed, but the item falls back to RoleItem{} as a whole, not to a mix that
    // keeps the readable state.
    EXPECT_EQ(LocalSave::LoadData<RoleItem>("badRole"), RoleItem{});
    EXPECT_EQ(LocalSave::LoadData<std::optional<RoleItem>>("array"), std::nullopt);

    // Eight loads from six keys, as text and array are read twice: a second read of the same bad
    // value warns again.
    ASSERT_EQ(log.lines.size(), 8u);
    for (const auto& line : log.lines)
        EXPECT_EQ(line.level, engine::LogLevel::Warning) << line.text;
    EXPECT_EQ(log.lines[0].text,
              "读取配置错误, key = text, expected an int slot, found a string slot");
    EXPECT_EQ(log.lines[2].text,
              "读取配置错误, key = number, expected a string slot, found an int slot");
    // rfind(prefix, 0) == 0 is a "starts with" test; the wording after the position is left open.
    EXPECT_EQ(log.lines[3].text.rfind("读取配置错误, key = broken, broken:1:", 0), 0u)
        << log.lines[3].text;
    EXPECT_NE(log.lines[6].text.find("Id"), std::string::npos) << log.lines[6].text;

    EXPECT_EQ(prefs().GetString("broken"), "[1,") << "left for the next save to overwrite";
}

TEST_F(LocalSaveTest, AFailedSaveIsLoggedAndReportedFalse) {
    // An ordinary file stands where the store's path needs a folder, so blocker/prefs.json cannot
    // be created.
    folder.write("blocker", "");
    store::SettingsStore blocked(folder.file("blocker/prefs.json"));
    store::SettingsStore::setCurrent(&blocked);

    LogCapture log;
    EXPECT_FALSE(LocalSave::SaveData<int32_t>("PlayerGold", 250, true));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
    const std::string expected =
        "Set default data: PlayerGold error:settings store: cannot write " +
        folder.file("blocker/prefs.json") + ": ";
    EXPECT_EQ(log.lines[0].text.rfind(expected, 0), 0u) << log.lines[0].text;
    // blocked is a local and dies before the fixture does, so the fixture's store becomes current
    // again first.
    store::SettingsStore::setCurrent(&prefs());
}

TEST_F(LocalSaveTest, AValueTheStoreCannotHoldIsRefusedBeforeAnythingIsWritten) {
    LogCapture log;
    EXPECT_FALSE(LocalSave::SaveData<float>("f", std::nanf(""), true));
    // One infinite element refuses the whole vector, the good 1.f included.
    EXPECT_FALSE(LocalSave::SaveData("SettingVolume", std::vector<float>{1.f, INFINITY}, true));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[1].text.rfind("Set default data: SettingVolume error:", 0), 0u);
    // Memory and disk are both checked: had the value stayed in the store, a later flush could
    // still have written it.
    EXPECT_TRUE(prefs().keys().empty());
    EXPECT_TRUE(folder.entries().empty());
}

TEST_F(LocalSaveTest, NumbersOutOfRangeInsideJsonTextWarnAndGiveTheDefault) {
    struct Case {
        const char* text;
        std::vector<float> volumes;  // what LoadData<std::vector<float>> gives
    };
    // 1e39 is valid JSON but beyond the largest float, about 3.4e38. One such element empties the
    // result instead of leaving the good 1 behind.
    const Case cases[] = {
        {"[0.4,1]", {0.4f, 1.f}},
        {"[1e39,1]", {}},
        {"[1,-1e300]", {}},
        {"[1,\"x\"]", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        prefs().SetString("SettingVolume", c.text);
        LogCapture log;
        EXPECT_EQ(LocalSave::LoadData<std::vector<float>>("SettingVolume"), c.volumes);
        // An empty expected vector doubles as the mark of a refused text: one log line for those
        // rows, none for the row that loads.
        EXPECT_EQ(log.lines.size(), c.volumes.empty() ? 1u : 0u);
    }
    // 4294967296 is 2^32; cut to 32 bits it would silently become 0.
    prefs().SetString("ids", "[1,4294967296]");
    LogCapture log;
    EXPECT_TRUE(LocalSave::LoadData<std::vector<int32_t>>("ids").empty());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("4294967296"), std::string::npos) << log.lines[0].text;
}

TEST_F(LocalSaveTest, ADoubleBeyondAFloatsRangeIsNeverWritten) {
    LogCapture log;
    EXPECT_FALSE(LocalSave::SaveData<double>("d", 1e39, true));
    EXPECT_FALSE(LocalSave::SaveData<double>("d", -1e300, true));
    // 3e38 is still below the float limit, so it is saved and logs nothing: three saves, two
    // lines.
    EXPECT_TRUE(LocalSave::SaveData<double>("d", 3e38, true));
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(prefs().GetFloat("d"), 3e38f);
}

TEST_F(LocalSaveTest, WithoutImmedSaveTheValueWaitsForTheNextFlush) {
    EXPECT_TRUE(LocalSave::SaveData<int32_t>("PlayerGold", 250, false));
    EXPECT_EQ(prefs().GetInt("PlayerGold"), 250);
    // This also shows that replacing a store does not flush it.
    restart();
    EXPECT_FALSE(prefs().HasKey("PlayerGold"));
}

TEST_F(LocalSaveTest, ClearingReachesTheFileAtOnce) {
    LocalSave::SaveData<int32_t>("a", 1, true);
    LocalSave::SaveData<int32_t>("b", 2, true);
    // No save follows either clear, so the clear itself must write the file. That b remains shows
    // ClearData removes just its own key.
    LocalSave::ClearData("a");
    restart();
    EXPECT_EQ(prefs().keys(), std::vector<std::string>{"b"});
    LocalSave::ClearAllData();
    restart();
    EXPECT_TRUE(prefs().keys().empty());
}

using GameDataTest = testsupport::SaveTest;

TEST_F(GameDataTest, GoldStartsAtZeroAndSurvivesARestart) {
    GameData& profile = GameData::GetInstance();
    {
        LogCapture log;
        profile.InitGameData();
        EXPECT_EQ(profile.Gold(), 0);
        EXPECT_TRUE(log.contains("Use default data: PlayerGold"));
    }
    // No save call follows, so the setter itself must reach the file before restart() drops the
    // store.
    profile.Gold(250);
    restart();
    profile.InitGameData();
    EXPECT_EQ(profile.Gold(), 250);
    EXPECT_EQ(prefs().kindOf("PlayerGold"), Kind::Int);
}

}  // namespace
