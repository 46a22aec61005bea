#include <memory>

#include <gtest/gtest.h>

#include "foundation/save/DisplaySwitches.h"
#include "platform/render/RenderWorld.h"
#include "platform/store/SettingsStore.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

// The switches with a real store file, and the engine's renderer that the flash switch reaches.
class DisplaySwitchesTest : public testsupport::EngineTest {
protected:
    DisplaySwitchesTest() {
        restart();
        DisplaySwitches::Load();
    }
    ~DisplaySwitchesTest() override {
        DisplaySwitches::DamageText(true);
        DisplaySwitches::HitFlash(true);
        store::SettingsStore::setCurrent(nullptr);
    }
    // As if the game started again: a new store reads the same file.
    void restart() {
        store_ = std::make_unique<store::SettingsStore>(folder_.file("prefs.json"));
        store::SettingsStore::setCurrent(store_.get());
    }
    store::SettingsStore& prefs() { return *store_; }
    engine::RenderWorld& render() { return engine::RenderWorld::current(); }

private:
    testsupport::TempFolder folder_;
    std::unique_ptr<store::SettingsStore> store_;
};

TEST_F(DisplaySwitchesTest, BothAreOnForANewProfile) {
    EXPECT_TRUE(DisplaySwitches::DamageText());
    EXPECT_TRUE(DisplaySwitches::HitFlash());
    EXPECT_TRUE(render().hitFlash());
    EXPECT_FALSE(prefs().HasKey("SettingDamageText"));
}

TEST_F(DisplaySwitchesTest, EachIsStoredAtOnceAndReadBackAfterARestart) {
    DisplaySwitches::DamageText(false);
    DisplaySwitches::HitFlash(false);
    EXPECT_FALSE(render().hitFlash());  // applied at once
    restart();                          // a new store reads the file written just now
    EXPECT_EQ(prefs().GetInt("SettingDamageText"), 0);
    EXPECT_EQ(prefs().GetInt("SettingHitFlash"), 0);
    render().setHitFlash(true);  // a new run's renderer
    DisplaySwitches::Load();
    EXPECT_FALSE(DisplaySwitches::DamageText());
    EXPECT_FALSE(DisplaySwitches::HitFlash());
    EXPECT_FALSE(render().hitFlash());

    DisplaySwitches::HitFlash(true);
    restart();
    DisplaySwitches::Load();
    EXPECT_TRUE(DisplaySwitches::HitFlash());
    EXPECT_EQ(prefs().GetInt("SettingHitFlash"), 1);
}

}  // namespace
