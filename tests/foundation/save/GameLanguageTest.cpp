/*
 * Checks where the interface language comes from: the locale variables, the stored choice, or a
 * language set for one run. SystemLanguage swaps the process's locale variables for a scope, while
 * GameLanguageTest supplies a store on a temporary file that restart() reopens. A test arranges
 * these sources, calls Load() and then looks at Current(), a translated text or the stored key.
 * The current store and the run's language live outside the fixture, so its destructor resets
 * both.
 */
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "foundation/save/GameLanguage.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Translation.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

// The system's language for one test: the locale variables, put back afterwards.
class SystemLanguage {
public:
    // LANGUAGE and LC_ALL outrank LANG by convention, so all four variables are cleared before the
    // tag is set; otherwise the developer's own shell could decide the result. A null tag leaves
    // all four unset.
    explicit SystemLanguage(const char* tag) {
        for (const char* name : kNames) {
            const char* was = std::getenv(name);
            // The text is copied because getenv's pointer may not stay valid after unsetenv.
            // nullopt means "was not set", which the destructor restores by unsetting the variable
            // instead of giving it a value.
            saved_[index(name)] = was ? std::optional<std::string>(was) : std::nullopt;
            unsetenv(name);
        }
        if (tag) setenv("LANG", tag, 1);
    }
    ~SystemLanguage() {
        for (const char* name : kNames) {
            const auto& was = saved_[index(name)];
            if (was)
                setenv(name, was->c_str(), 1);
            else
                unsetenv(name);
        }
    }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    static int index(const char* name) {
        // The bound must stay equal to the lengths of kNames and saved_.
        for (int i = 0; i < 4; ++i)
            if (std::string(kNames[i]) == name) return i;
        return 0;
    }
    std::optional<std::string> saved_[4];
};

// The language setting with a real store file and the shipped translation.
class GameLanguageTest : public testsupport::EngineTest {
protected:
    GameLanguageTest() { restart(); }
    ~GameLanguageTest() override {
        GameLanguage::SetForRun("");
        store::SettingsStore::setCurrent(nullptr);
    }
    // As if the game started again: a new store reads the same file.
    void restart() {
        // The new store is built before the assignment destroys the old one. Until setCurrent()
        // runs, the current store is still the old object, so nothing that reads settings may come
        // in between.
        store_ = std::make_unique<store::SettingsStore>(folder_.file("prefs.json"));
        store::SettingsStore::setCurrent(store_.get());
    }
    store::SettingsStore& prefs() { return *store_; }

private:
    // Declared before store_, so that the store is destroyed while its folder still exists.
    testsupport::TempFolder folder_;
    std::unique_ptr<store::SettingsStore> store_;
};

TEST(GameLanguageSystem, ChineseForChineseAndWhenTheSystemSaysNoneEnglishForTheRest) {
    struct Case {
        const char* tag;
        const char* language;
    };
    const Case cases[] = {
        {"zh_CN.UTF-8", "zh"}, {"zh-TW", "zh"},      {"ZH", "zh"},    {"", "zh"},
        {"C", "zh"},           {"C.UTF-8", "zh"},    {"POSIX", "zh"}, {"en_GB.UTF-8", "en"},
        {"en-US", "en"},       {"de_DE@euro", "en"}, {"fr", "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameLanguage::FromSystem(c.tag), c.language) << "'" << c.tag << "'";
}

TEST_F(GameLanguageTest, ANewProfileFollowsTheSystemUntilThePlayerChooses) {
    {
        SystemLanguage system("en_US.UTF-8");
        GameLanguage::Load();
        EXPECT_EQ(GameLanguage::Current(), "en");
        EXPECT_EQ(ui::Translation::text("RWJM/RWJM_Component_window/n32", "开始游戏"), "Start");
        EXPECT_FALSE(prefs().HasKey("SettingLanguage")) << "nothing chosen, nothing stored";
    }
    // Nothing was stored above, so this Load() asks the system afresh and the same profile turns
    // from en to zh.
    SystemLanguage unknown(nullptr);
    GameLanguage::Load();
    EXPECT_EQ(GameLanguage::Current(), "zh");
    EXPECT_EQ(ui::Translation::text("RWJM/RWJM_Component_window/n32", "开始游戏"), "开始游戏");
}

TEST_F(GameLanguageTest, TheChoiceIsShownAtOnceStoredAndKeptOverTheSystemsNextTime) {
    SystemLanguage system("zh_CN.UTF-8");
    GameLanguage::Load();
    GameLanguage::Choose("en");
    EXPECT_EQ(GameLanguage::Current(), "en");
    restart();
    EXPECT_EQ(prefs().GetString("SettingLanguage"), "en");
    GameLanguage::Load();
    // The system still says Chinese, so en can only come from the stored key.
    EXPECT_EQ(GameLanguage::Current(), "en");
    GameLanguage::Choose("xx");  // no such language: nothing changes
    EXPECT_EQ(prefs().GetString("SettingLanguage"), "en");
}

TEST_F(GameLanguageTest, TheRunsLanguageWinsAndIsNotStored) {
    SystemLanguage system("zh_CN.UTF-8");
    GameLanguage::Choose("zh");
    GameLanguage::SetForRun("en");
    GameLanguage::Load();
    EXPECT_EQ(GameLanguage::Current(), "en");
    EXPECT_EQ(prefs().GetString("SettingLanguage"), "zh");
    GameLanguage::SetForRun("");
    GameLanguage::Load();
    EXPECT_EQ(GameLanguage::Current(), "zh");
}

TEST_F(GameLanguageTest, AStoredLanguageTheGameLacksIsReportedAndTheSystemsShown) {
    // An English system makes the result telling: en must come from the system, not from the zh
    // used when no language is known.
    SystemLanguage system("en_AU");
    prefs().SetString("SettingLanguage", "fr");
    testsupport::LogCapture log;
    GameLanguage::Load();
    EXPECT_EQ(GameLanguage::Current(), "en");
    EXPECT_EQ(log.count("SettingLanguage: no language 'fr'"), 1);
}

TEST(GameLanguageFile, ALanguageWhoseFileCannotBeReadShowsTheTextsAsWrittenAndSaysWhy) {
    engine::Engine engine(testsupport::engineConfig(std::string(SURVIVOR_SOURCE_DIR) +
                                                    "/tests/fixtures/uipk"));  // no Languages/
    testsupport::LogCapture log;
    GameLanguage::SetForRun("en");
    GameLanguage::Load();
    // No fixture cleans up here, so the run's language is withdrawn by hand for later tests.
    GameLanguage::SetForRun("");
    EXPECT_EQ(log.count("Languages/en.json: cannot read file"), 1);
    EXPECT_EQ(ui::Translation::text("RWJM/RWJM_Component_window/n32", "开始游戏"), "开始游戏");
}

}  // namespace
