#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/GTextField.h"
#include "platform/ui/TextLayout.h"

using namespace ui;
using uitest::UiTest;
using Lines = std::vector<std::string>;

// Without a font the layout estimates Latin letters at 0.55 em and CJK characters at 1 em:
// at size 20 that is 11 and 20 pixels.
TEST(TextLayoutTest, LinesBreakBetweenWordsAndWideCharacters) {
    struct Case {
        const char* text;
        float maxWidth;
        Lines lines;
    };
    const Case cases[] = {
        {"hello world", 60, {"hello", "world"}},
        {"hello world", 0, {"hello world"}},  // no width: no wrapping
        {"aa  bb", 30, {"aa", "bb"}},         // spaces at a break vanish
        {"升级升级", 50, {"升级", "升级"}},
        {"Lv升级", 45, {"Lv升", "级"}},
        {"升级升级。", 85, {"升级升", "级。"}},  // closing punctuation stays with its word
        {"升级，升级", 65, {"升级，", "升级"}},
        {"升级升级,", 85, {"升级升", "级,"}},  // narrow punctuation after a wide character too
        {"升级升”", 65, {"升级", "升”"}},      // a closing quote
        {"abcdefgh.", 50, {"abcd", "efgh."}},  // inside a long word it overhangs the line
        {"abcdefghij", 50, {"abcd", "efgh", "ij"}},  // a word longer than the line
        {"a\nb", 0, {"a", "b"}},
        {"", 100, {}},
    };
    for (auto& c : cases) EXPECT_EQ(layoutText(c.text, 20, c.maxWidth).lines, c.lines) << c.text;
    EXPECT_FLOAT_EQ(layoutText("hello world", 20, 60).width, 55);
    EXPECT_FLOAT_EQ(layoutText("hello world", 20, 60).height(), 2 * 25);
}

TEST_F(UiTest, TextFieldsGrowWrapOrShrinkAsTheirPackageSays) {
    auto* view = show("Settings");
    auto* grows = view->GetChild("grows")->asTextField();
    EXPECT_FLOAT_EQ(grows->width(), 110);
    EXPECT_FLOAT_EQ(grows->height(), 50);  // two lines of 25
    grows->setText("Bullets");
    EXPECT_FLOAT_EQ(grows->height(), 25);

    auto* fixed = view->GetChild("fixed")->asTextField();
    EXPECT_EQ(fixed->size(), (Vec2{110, 30}));
    EXPECT_FLOAT_EQ(fixed->textHeight(), 50);

    auto* fits = view->GetChild("fits")->asTextField();
    EXPECT_EQ(fits->size(), (Vec2{55, 30}));
    EXPECT_LE(fits->textWidth(), 55.01f);

    auto* label = show("Window")->GetChild("title")->asTextField();  // grows with its text
    label->setText("Lv.12");
    EXPECT_FLOAT_EQ(label->width(), 5 * 30 * 0.55f);
}
