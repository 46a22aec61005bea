#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/ScreenDirectory.h"

using namespace ui;
using uitest::UiTest;
using Names = std::vector<std::string>;

// What `dump` lists as "screens" and where script paths start.
TEST_F(UiTest, ScreenDirectoryListsOpenScreensInOpeningOrder) {
    ScreenDirectory& screens = ScreenDirectory::current();
    GComponent* menu = show("Hud");
    GComponent* chapter = show("Window");
    screens.opened("StartView", menu);
    screens.opened("ChapterView", chapter);
    screens.opened("LevelsView", show("Lists"));
    EXPECT_EQ(screens.openScreens(), (Names{"StartView", "ChapterView", "LevelsView"}));
    EXPECT_EQ(screens.view("ChapterView"), chapter);

    GComponent* again = show("Window");  // opening a class again: a new view, now the latest
    screens.opened("ChapterView", again);
    EXPECT_EQ(screens.openScreens(), (Names{"StartView", "LevelsView", "ChapterView"}));
    EXPECT_EQ(screens.view("ChapterView"), again);

    screens.closed("LevelsView");
    screens.closed("LevelsView");
    screens.closed("NeverOpened");
    EXPECT_EQ(screens.view("LevelsView"), nullptr);

    menu->Dispose();  // a view that went away without a close (its scene unloaded)
    EXPECT_EQ(screens.view("StartView"), nullptr);
    EXPECT_EQ(screens.openScreens(), (Names{"ChapterView"}));
}
