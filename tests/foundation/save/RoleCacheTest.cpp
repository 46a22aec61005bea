/*
 * Reads and sets the role picked for battle and the saved state of single roles, against a fresh
 * settings store and a role table written by the test. The battle role comes from the store if one
 * is there, otherwise from the table's first entry, which is then saved.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/config/DataFolder.h"
#include "foundation/config/RoleConfig.h"
#include "foundation/save/RoleCache.h"
#include "foundation/save/SaveFixture.h"
#include "platform/base/Error.h"
#include "platform/json/Json.h"

namespace {

using testsupport::LogCapture;

// A profile store plus a data folder whose "Role.json" lists the given roles.
class RoleCacheTest : public testsupport::SaveTest {
protected:
    void useRoles(const std::string& roleJson) {
        data.write("Role.json", roleJson);
        setDataFolder(data.path().string());
        RoleConfig::getInstance().InitConfig();
    }
    // The data folder setting and the role table outlive a test, so both are reset while the
    // test's own files still exist.
    ~RoleCacheTest() override {
        setDataFolder("");
        RoleConfig::getInstance().InitConfig();
    }

    testsupport::TempFolder data;
};

// Ids start at 3 so that a first role taken as "id 1" would show.
constexpr const char* kRoles = R"([{"Id":3,"Name":"a","State":2},{"Id":4,"Name":"b","State":0}])";

// With nothing stored, the first table entry gives id 3, and its State 2 goes into RoleItemCache3.
// Role 4 gets no item, hence two keys.
TEST_F(RoleCacheTest, TheFirstReadChoosesTheFirstRoleAndSavesIt) {
    useRoles(kRoles);
    LogCapture log;
    RoleCache cache;
    EXPECT_EQ(cache.battleId(), 3);
    EXPECT_TRUE(log.contains("Use default data: BattleRoleId"));

    restart();
    EXPECT_EQ(prefs().GetInt("BattleRoleId"), 3);
    EXPECT_EQ(prefs().GetString("RoleItemCache3"), R"({"Id":3,"state":2})");
    EXPECT_EQ(prefs().keys().size(), 2u);
}

TEST_F(RoleCacheTest, AStoredChoiceWinsAndWritesNothing) {
    useRoles(kRoles);
    prefs().SetInt("BattleRoleId", 4);
    RoleCache cache;
    EXPECT_EQ(cache.battleId(), 4);
    EXPECT_EQ(prefs().keys().size(), 1u);
}

TEST_F(RoleCacheTest, SettingTheBattleRoleSavesAtOnce) {
    useRoles(kRoles);
    RoleCache cache;
    cache.battleId(4);
    EXPECT_EQ(cache.battleId(), 4);
    restart();
    // A new cache object has nothing remembered, so the 4 must come from the restarted store.
    EXPECT_EQ(RoleCache().battleId(), 4);
    EXPECT_FALSE(prefs().HasKey("RoleItemCache3")) << "no first-run item once a role is chosen";
}

TEST_F(RoleCacheTest, RoleStatesAreSavedPerRole) {
    RoleCache cache;
    EXPECT_TRUE(cache.updateRoleState(4, 1));
    EXPECT_TRUE(cache.saveItem(RoleItem{5, 2}));
    restart();
    EXPECT_EQ(cache.getItem(4), (RoleItem{4, 1}));
    EXPECT_EQ(cache.getItem(5), (RoleItem{5, 2}));
    EXPECT_EQ(cache.getItem(6), std::nullopt);
    EXPECT_EQ(prefs().GetString("RoleItemCache4"), R"({"Id":4,"state":1})");
}

TEST_F(RoleCacheTest, NoRoleToChooseFailsTheStep) {
    useRoles("[]");
    RoleCache cache;
    // An empty table has no first entry to fall back on; the read throws and leaves no id behind.
    EXPECT_THROW(cache.battleId(), engine::Error);
    EXPECT_FALSE(prefs().HasKey("BattleRoleId"));
}

}  // namespace
