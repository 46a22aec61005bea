/*
 * Checks how a package's texts get their keys and how a table given to Translation::set replaces
 * those texts in views that are already open and in views built later. The fixture tests build a
 * view of "Words" under root_, change the language or a controller page in some order, and read
 * the shown text back. That order matters, since a text depends on both the current table and the
 * current page. The last test needs no view: it feeds small JSON packages to the reader and
 * compares the error messages.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/Error.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GButton.h"
#include "platform/ui/PackageReader.h"
#include "platform/ui/Translation.h"
#include "platform/ui/UiFixture.h"

namespace {

using uitest::contains;
using uitest::errorOf;

// The fixture package "Words": a screen with a text whose page changes it, a button, an
// embedded card whose name the ref sets, a number, two children of one name, and a named text.
class TranslationTest : public uitest::UiTest {
protected:
    // The base constructor has already run here, so the engine that reads the fixture packages
    // exists before this package is added.
    TranslationTest() { words = ui::UIPackage::AddPackage("uipk/Words"); }

    // Keys here start with the package name, unlike those of textEntries(): "Screen/ok" there is
    // "Words/Screen/ok" here. The table leaves out "Screen/score" and the first "Screen/twice", so
    // both also serve as missing keys.
    static std::map<std::string, std::string> english() {
        return {{"Words/Screen/title", "Paused"},
                {"Words/Screen/title@c1=menu", "Settings"},
                {"Words/Screen/ok", "OK"},
                {"Words/Screen/card/name", "Flame Burst"},
                {"Words/Card/name", "Flying Knives"},
                {"Words/texts/caption", "A bag of gold"},
                {"Words/Screen/twice#5", "Two"}};
    }
    // Hides the fixture's own show(), which builds from "Test" and centres the view.
    ui::GComponent* show(const std::string& component) {
        return root_.AddChild(ui::UIPackage::CreateObject("Words", component))->asCom();
    }
    // The path must lead to an existing child, because the result is used without a check.
    std::string textOf(ui::GComponent* view, const std::string& path) {
        return view->FindChildByPath(path)->text();
    }

    ui::UIPackage* words = nullptr;
};

TEST_F(TranslationTest, EveryTextHasAKeyThatSaysWhereItIs) {
    // A "#" part tells children apart by index: the second "twice" is child 5, hence "twice#5". An
    // "@c1=menu" ending marks the text for that controller page.
    const std::map<std::string, std::string> expected = {
        {"Card/name", "飞刀"},        {"Card/#1", "无名"},
        {"Screen/title", "游戏暂停"}, {"Screen/title@c1=menu", "设置"},
        {"Screen/ok", "确定"},        {"Screen/card/name", "炎爆"},
        {"Screen/score", "0"},        {"Screen/twice", "一"},
        {"Screen/twice#5", "二"},     {"texts/caption", "一袋金币"},
    };
    EXPECT_EQ(words->textEntries(), expected);
    EXPECT_EQ(words->textKey("caption"), "Words/texts/caption");
    EXPECT_EQ(words->text("caption"), "一袋金币");
    EXPECT_TRUE(contains(errorOf([&] { words->text("nothing"); }), "has no 'nothing'"));
}

TEST_F(TranslationTest, OpenScreensChangeLanguageAtOnceButKeepWhatTheCodeSet) {
    ui::GComponent* view = show("Screen");
    view->GetChild("score")->setText("120");  // a number the code keeps up to date
    ui::GObject* caption = view->GetChild("twice");
    // Replaces the child's own key with that of the named text; the " x2" ending is no part of the
    // translation and has to survive both language changes below.
    caption->setKeyedText(words->textKey("caption"), words->text("caption"), " x2");

    ui::Translation::set("en", english());
    EXPECT_EQ(textOf(view, "title"), "Paused");
    EXPECT_EQ(view->GetChild("ok")->asButton()->title(), "OK");
    EXPECT_EQ(textOf(view, "card/name"), "Flame Burst") << "the ref's text, not the card's own";
    EXPECT_EQ(textOf(view, "score"), "120");
    EXPECT_EQ(caption->text(), "A bag of gold x2");
    // The page changes after the language, so its text has to come from the table by the page's
    // key, not from the package.
    view->GetController("c1")->setSelectedPage("menu");
    EXPECT_EQ(textOf(view, "title"), "Settings") << "the page's own text, in the language shown";

    // With an empty table each key is missing, so the package's own texts return; the page is
    // still "menu", hence its text first.
    ui::Translation::set("zh", {});
    EXPECT_EQ(textOf(view, "title"), "设置");
    EXPECT_EQ(view->GetChild("ok")->asButton()->title(), "确定");
    EXPECT_EQ(caption->text(), "一袋金币 x2");
    view->GetController("c1")->setSelectedPage("pause");
    EXPECT_EQ(textOf(view, "title"), "游戏暂停");
}

TEST_F(TranslationTest, ObjectsBuiltLaterShowTheLanguageAndAMissingKeyShowsAsWritten) {
    std::map<std::string, std::string> some = english();
    some.erase("Words/Screen/ok");
    ui::Translation::set("en", some);
    EXPECT_EQ(ui::Translation::language(), "en");
    ui::GComponent* view = show("Screen");
    EXPECT_EQ(textOf(view, "title"), "Paused");
    EXPECT_EQ(view->GetChild("ok")->asButton()->title(), "确定");
    // Lookup by name finds the first of the two children, whose key is not in the table.
    EXPECT_EQ(textOf(view, "twice"), "一");
    EXPECT_EQ(view->GetChildAt(5)->text(), "Two") << "the second 'twice' has a key of its own";
    view->GetController("c1")->setSelectedPage("menu");
    EXPECT_EQ(textOf(view, "title"), "Settings");
}

TEST_F(TranslationTest, ATextTheCodeSetOnAPageStaysThroughAChangeOfLanguage) {
    ui::GComponent* view = show("Screen");
    view->GetChild("title")->setText("第3关");  // the code's own, on page "pause"
    ui::Translation::set("en", english());
    EXPECT_EQ(textOf(view, "title"), "第3关");
    // The code's text belongs to page "pause" alone: "menu" still shows its translation, and going
    // back brings the code's text again.
    view->GetController("c1")->setSelectedPage("menu");
    EXPECT_EQ(textOf(view, "title"), "Settings");
    view->GetController("c1")->setSelectedPage("pause");
    EXPECT_EQ(textOf(view, "title"), "第3关");
}

TEST(PackageTextsTest, NamedTextsAreCheckedLikeTheRestOfThePackage) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A component called "texts" with a child "caption" would get the key "texts/caption", the
    // same as the named text, so the reader refuses that name.
    const Case cases[] = {
        {R"({"texts": ["a"]})", "member 'texts' should be an object (name: text)"},
        {R"({"texts": {"gold": 3}})", "gold"},
        {R"({"texts": {"../up": "x"}})", "is not a plain name"},
        {R"({"components": {"texts": {}}})",
         "the name 'texts' is kept for the package's named texts"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(
            contains(errorOf([&] { ui::PackageReader::read(c.text, "f.json", "f"); }), c.message))
            << c.text;
}

}  // namespace
