/*
 * Checks how the translatable texts of the game are collected and keyed, and how a language file
 * is compared with them, using a small fixture folder. gameTexts gathers the texts from packages
 * and tables, and check reports what a language file lacks or has too much of. For a file that is
 * unusable as a whole, check gives a single problem while read throws. Results are flattened to
 * strings and compared as whole vectors, so their order is tested too.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/config/LanguageFile.h"
#include "foundation/config/TableText.h"
#include "platform/base/Error.h"
#include "support/EngineFixture.h"

namespace {

// tests/fixtures/languages: a package "Menu" (three texts, one plain ASCII, and a named one),
// a package that cannot be read, a data folder of a weapon, a role and two chapters of one id,
// and language files with what a translator gets wrong.
class LanguageFileTest : public testsupport::EngineTest {
protected:
    LanguageFileTest() : EngineTest(fixture) {}

    // Static because the constructor hands it to the base class, which is built before the
    // non-static members; data, which is not static, could not be passed there.
    static inline const std::string fixture =
        std::string(SURVIVOR_SOURCE_DIR) + "/tests/fixtures/languages";
    const std::string data = fixture + "/data";

    static std::vector<std::string> lines(const std::vector<DataProblem>& problems) {
        std::vector<std::string> out;
        for (const DataProblem& p : problems) out.push_back(p.text());
        return out;
    }
};

TEST_F(LanguageFileTest, TheGameTextsAreThoseOfThePackagesAndTablesThatALanguageTranslates) {
    std::vector<std::string> unreadable;
    std::vector<std::string> keys;
    for (const LanguageFile::Entry& e : LanguageFile::gameTexts(data, &unreadable))
        keys.push_back(e.key + "=" + e.written);
    // Package texts come first, then the tables. Chapters are keyed by position, #1 and #2,
    // because an id shared by two chapters would give both the same key.
    const std::vector<std::string> expected = {
        "Menu/Window/hint=点击开始",       "Menu/Window/title=主菜单",
        "Menu/texts/caption=一袋金币",     "Weapon.json/300/Name=飞刀",
        "Weapon.json/300/Text=越飞越快。", "Weapon.json/301/Name=裂空斩",
        "Chapter.json/#1/Name=幽暗森林",   "Chapter.json/#2/Name=熔岩荒原",
        "Role.json/4/Name=游侠",
    };
    EXPECT_EQ(keys, expected)
        << "'Lv.1' reads the same in every language; an empty text has no key";
    EXPECT_EQ(unreadable, std::vector<std::string>{"Broken"});
}

TEST_F(LanguageFileTest, TheCheckNamesEveryMissingEmptyAndUnusedKeyInTheDataChecksForm) {
    // A key with an empty text counts as empty, a key that is absent as missing. Problems with the
    // game's own texts precede the unused keys.
    const std::vector<std::string> expected = {
        "Languages/en.json: Menu/Window/hint: -: empty: the text of \"点击开始\"",
        "Languages/en.json: Menu/texts/caption: -: missing: no text for \"一袋金币\"",
        "Languages/en.json: Menu/Window/gone: -: unused: no text of the game has this key",
        "Languages/en.json: Weapon.json/302/Name: -: unused: no text of the game has this key",
    };
    EXPECT_EQ(lines(LanguageFile::check("en", data)), expected)
        << "keys of a package that cannot be read are left alone (--check-ui says why)";
}

TEST_F(LanguageFileTest, AFileThatCannotBeReadIsOneProblemNamingWhy) {
    struct Case {
        const char* code;
        const char* line;
    };
    // The lines are prefixes: for the cut file the parser's own wording after the column is left
    // open.
    const Case cases[] = {
        {"fr", "Languages/fr.json: -: -: cannot read file"},
        {"cut", "Languages/cut.json: -: -: line 3, column 1: "},
        {"list",
         "Languages/list.json: -: -: should be one object (key: text), found [\"Main Menu\"]"},
        {"number", "Languages/number.json: -: -: Menu/Window/title: should be a text, found 3"},
        {"twice", "Languages/twice.json: -: -: Menu/Window/title: the key occurs more than once"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> found = lines(LanguageFile::check(c.code, data));
        ASSERT_EQ(found.size(), 1u) << c.code;
        // rfind with position 0 can match only at the start, so this is a starts-with test.
        EXPECT_EQ(found[0].rfind(c.line, 0), 0u) << found[0];
        EXPECT_THROW(LanguageFile::read(c.code), engine::Error) << c.code;
    }
}

TEST_F(LanguageFileTest, TableTextsAreKeyedByFileRecordAndMember) {
    WeaponData knives;
    knives.Id = 300;
    knives.Name = "飞刀";
    EXPECT_EQ(TableText::weaponName(knives).key, "Weapon.json/300/Name");
    EXPECT_EQ(TableText::weaponName(knives).shown(), "飞刀") << "no language set: as written";
    Role ranger;
    ranger.Id = 4;
    EXPECT_EQ(TableText::roleName(ranger).key, "Role.json/4/Name");
    // The index counts from 0 and the key from 1, so 1 gives #2. An empty Chapter is enough, as
    // the key needs no member of it.
    EXPECT_EQ(TableText::chapterName(1, Chapter{}).key, "Chapter.json/#2/Name");
}

}  // namespace
