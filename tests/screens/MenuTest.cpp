/*
 * Follows the player's way from the loading screen through the menu, chapters and levels into the
 * battle scene. Most steps click a named child and then let frames or seconds pass, because
 * scrolls, toasts and scene changes need time to finish. The results are read from the list of
 * open screens, from the views' fields and from the active scene. EventCount listens for the level
 * choice, so a test can tell a single request from none or several.
 */
#include "MenuFixture.h"

namespace {

using menutest::MenuTest;

TEST_F(MenuTest, TheLoadingBarFillsInAboutTwoSecondsThenTheMenuShowsTheGold) {
    GameData::GetInstance().Gold(1234);
    engine::SceneManager::LoadScene("GamePrepareScene");
    frames(1);
    ASSERT_EQ(openScreens(), std::vector<std::string>{"LoadingView"});
    auto* loading = screen<LoadingView>("LoadingView");
    ASSERT_NE(loading, nullptr);
    seconds(1);
    EXPECT_NEAR(loading->loadingbar->value(), 51, 2);  // one step every 0.02 s, the first at once
    EXPECT_EQ(loading->loadingbar->max(), 100);
    // At 1.9 s the bar stands near 96 of 100, since 1.9 / 0.02 is 95 steps plus the one taken at
    // once. The loading screen must still be there; 0.2 s more carries it past the end.
    seconds(0.9f);
    EXPECT_EQ(openScreens(), std::vector<std::string>{"LoadingView"});
    seconds(0.2f);
    EXPECT_EQ(openScreens(), std::vector<std::string>{"StartView"});
    auto* menu = screen<StartView>("StartView");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Goldnum->text(), "1234");

    // The loading screen belongs to the first start. Loading the scene again shows the menu at
    // once, before another frame has run.
    engine::SceneManager::LoadScene("GamePrepareScene");
    EXPECT_EQ(openScreens(), std::vector<std::string>{"StartView"});  // straight to the menu
}

TEST_F(MenuTest, ComingBackToTheStartSceneOpensTheMenuDirectlyWithTheNewGold) {
    toTheMenu();
    GameData::GetInstance().Gold(250);  // as a settlement adds it
    engine::SceneManager::LoadScene("GamePrepareScene");
    frames(1);
    EXPECT_EQ(openScreens(), std::vector<std::string>{"StartView"});
    EXPECT_EQ(screen<StartView>("StartView")->Goldnum->text(), "250");
}

TEST_F(MenuTest, ButtonsWithoutAFeatureShowToastsThatEachLeaveOnTheirOwn) {
    toTheMenu();
    for (const char* button : {"n15", "n14", "n21", "n20", "n19", "n18"}) {
        SCOPED_TRACE(button);
        EXPECT_EQ(click("StartView", button), "");
        EXPECT_EQ(toasts(), 1);
        seconds(2);
        EXPECT_EQ(toasts(), 0);
    }
    EXPECT_EQ(click("StartView", "n21"), "");
    // Six frames are far less than a toast's life, so the second one appears while the first is
    // still on show.
    frames(6);
    EXPECT_EQ(click("StartView", "n21"), "");
    EXPECT_EQ(toasts(), 2);  // overlapping, not queued
    seconds(2);
    EXPECT_EQ(toasts(), 0);
    EXPECT_EQ(openScreens(), std::vector<std::string>{"StartView"});
}

TEST_F(MenuTest, TheSettingsOpenOnTheMenuPageOverTheMenu) {
    toTheMenu();
    EXPECT_EQ(click("StartView", "n22"), "");
    EXPECT_EQ(openScreens(), (std::vector<std::string>{"StartView", "SettingView"}));
    // Opened from the menu, the settings leave time running; it is the battle's pause button that
    // stops it.
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(MenuTest, ChoosingALevelLeavesForTheBattleAndUnloadsTheScreensPackages) {
    toTheMenu();
    EXPECT_FALSE(UIManager::getInstance().GetAllLoadPackage().empty());
    // The event alone starts the departure, so no level screen has to be opened first.
    EventUtil::SendMessage(EventNamePath::SelectLevelToFight);
    EXPECT_TRUE(UIManager::getInstance().GetAllLoadPackage().empty());
    EXPECT_EQ(ui::UIPackage::GetByName("RWJM"), nullptr);
    // The packages the manager loaded for its screens are gone, but this shared one stays.
    EXPECT_NE(ui::UIPackage::GetByName("Assembly"), nullptr);
    frames(2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "FightScene");
    EXPECT_EQ(openScreens(), std::vector<std::string>{"FightView"});
}

// Counts one event while alive.
class EventCount {
public:
    // The listener is added under the stored name and handler, and the destructor passes the same
    // pair to remove it.
    explicit EventCount(std::string_view name) : name_(name) {
        EventUtil::AddListener(name_, handler_);
    }
    ~EventCount() { EventUtil::RemoveListener(name_, handler_); }
    // The handler holds a pointer to this object, so a copy would count into the original; copying
    // is therefore ruled out.
    EventCount(const EventCount&) = delete;
    EventCount& operator=(const EventCount&) = delete;
    int count = 0;

private:
    std::string name_;
    EventHandler handler_{[this](const Boxed&) { ++count; }};
};

class ChapterTest : public MenuTest {
protected:
    ChapterView* openChapters() {
        toTheMenu();
        EXPECT_EQ(click("StartView", "n32"), "");
        frames(2);
        return screen<ChapterView>("ChapterView");
    }
    // The carousel's item objects by the chapter they show, left to right on screen.
    static std::vector<ui::GObject*> items(ChapterView& chapters) {
        std::vector<ui::GObject*> out;
        ui::GList& list = *chapters._list;
        for (int i = 0; i < list.numChildren(); ++i) out.push_back(list.GetChildAt(i));
        return out;
    }
    // The cast throws if the item carries anything but an int, so a carousel item without its
    // chapter index fails the test loudly.
    static int chapterOf(const ui::GObject* item) { return std::any_cast<int>(item->data); }
    static float scaleOf(const ui::GObject* item) { return item->scaleX(); }
};

TEST_F(ChapterTest, TheFirstChapterIsCentredAtFullSizeWithItsTitle) {
    ChapterView* chapters = openChapters();
    ASSERT_NE(chapters, nullptr);
    EXPECT_EQ(openScreens(), (std::vector<std::string>{"StartView", "ChapterView"}));
    EXPECT_EQ(chapters->_scrollIndex, 0);
    EXPECT_EQ(chapters->_titleLoader->url(), "ui://XZJM/" + chapters->_chapters[0].TitleIcon);
    // Items with a scale between one half and full size are counted in neither group, so the
    // checks do not depend on how far the outer cards reach.
    int full = 0, half = 0;
    for (ui::GObject* item : items(*chapters)) {
        if (chapterOf(item) == 0) {
            EXPECT_NEAR(scaleOf(item), 1, 1e-3);
            EXPECT_EQ(item->icon(), "ui://XZJM/" + chapters->_chapters[0].OpenIcon);
            ++full;
        } else if (scaleOf(item) <= 0.5f + 1e-3f) {
            EXPECT_EQ(item->icon(),
                      "ui://XZJM/" +
                          chapters->_chapters[static_cast<std::size_t>(chapterOf(item))].LockIcon);
            ++half;
        }
    }
    EXPECT_EQ(full, 1);
    EXPECT_GE(half, 2);  // the neighbours, one width or more from the middle
}

TEST_F(ChapterTest, LockedChaptersDoNothingAndTheFirstOffCentreScrollsInstead) {
    ChapterView* chapters = openChapters();
    ASSERT_NE(chapters, nullptr);
    for (ui::GObject* item : items(*chapters)) {
        if (chapterOf(item) == 1) {
            // The click itself must land, so the unchanged screens afterwards show that the locked
            // chapter ignored it and not that the click missed.
            EXPECT_EQ(ui::UIDriver::click(root_, *item), std::nullopt);
        }
    }
    seconds(0.5f);
    EXPECT_EQ(openScreens(), (std::vector<std::string>{"StartView", "ChapterView"}));
    EXPECT_EQ(chapters->_scrollIndex, 0);

    EXPECT_EQ(click("ChapterView", "n8"), "");  // one step: chapter 1 to the middle
    seconds(0.6f);
    EXPECT_EQ(chapters->_scrollIndex, 1);
    // Chapter 0 is unlocked, yet choosing it off centre scrolls it back to the middle and opens
    // nothing. A second choice would be needed to open it.
    chapters->OnClickItem(0);  // chapter 0 is off centre: it comes back, nothing opens
    seconds(0.6f);
    EXPECT_EQ(chapters->_scrollIndex, 0);
    EXPECT_EQ(openScreens(), (std::vector<std::string>{"StartView", "ChapterView"}));

    // Every chapter comes to the middle in turn, with its title; a locked one in the middle
    // opens nothing.
    for (int step = 1; step <= 4; ++step) {
        EXPECT_EQ(click("ChapterView", "n8"), "");
        seconds(0.6f);
        // The carousel wraps round: with four chapters, steps 1 to 4 would put 1, 2, 3 and then 0
        // in the middle.
        int middle = step % static_cast<int>(chapters->_chapters.size());
        EXPECT_EQ(chapters->_scrollIndex, middle) << step;
        EXPECT_EQ(chapters->_titleLoader->url(),
                  "ui://XZJM/" + chapters->_chapters[static_cast<std::size_t>(middle)].TitleIcon);
        EXPECT_TRUE(ui::UIDriver::tap(root_, {667, 380}));
        frames(2);
        // Chapter 0 in the middle opens the level screen on top of the menu and the chapters,
        // which makes three; a locked chapter leaves the two.
        EXPECT_EQ(openScreens().size(), middle == 0 ? 3u : 2u) << step;
        if (middle == 0) {
            // Closed again so that the level screen does not cover the chapters for the steps and
            // the tap that follow.
            manager().closeUI("LevelsView");
        }
    }

    EXPECT_TRUE(ui::UIDriver::tap(root_, {667, 700}));  // the blank area closes it, the menu stays
    EXPECT_EQ(openScreens(), std::vector<std::string>{"StartView"});
}

TEST_F(ChapterTest, OnlyTheFirstLevelIsOpenAndChoosingItLeavesForTheBattleOnce) {
    ChapterView* chapters = openChapters();
    ASSERT_NE(chapters, nullptr);
    EXPECT_TRUE(ui::UIDriver::tap(root_, {667, 380}));  // the middle card: chapter 0
    frames(2);
    auto* levels = screen<LevelsView>("LevelsView");
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->_levelItems.size(), 10u);
    EXPECT_EQ(levels->_scrollPane->contentWidth(), 2500);
    // Counting starts before the locked levels are clicked, so a request from one of them would
    // show up as well.
    EventCount fights(EventNamePath::SelectLevelToFight);
    for (int k = 2; k <= 10; ++k) {
        // Levels are numbered from 1 and the list from 0, so level 2 is item 1. Page 0 marks a
        // locked point, page 1 an open one.
        ui::GComponent& point = *levels->_levelItems[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(point.GetController("c1")->selectedIndex(), 0) << k;
        ui::UIDriver::click(root_, point);  // hidden behind the map's edge or not: nothing
    }
    EXPECT_EQ(fights.count, 0);
    ui::GComponent& first = *levels->_levelItems.front();
    EXPECT_EQ(first.GetController("c1")->selectedIndex(), 1);
    EXPECT_EQ(ui::UIDriver::click(root_, first), std::nullopt);
    EXPECT_EQ(fights.count, 1);
    // Both screens are gone as soon as the click returns, which leaves nothing to click a second
    // time; the new scene is checked two frames later.
    EXPECT_EQ(manager().getUI("ChapterView"), nullptr);
    EXPECT_EQ(manager().getUI("LevelsView"), nullptr);
    frames(2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "FightScene");
}

TEST_F(MenuTest, TheLevelPopupChoosesAWeaponAndEntersLikeTheFirstLevel) {
    toTheMenu();
    manager().openUI("LevelTCView");
    frames(1);  // its set-up runs on its first frame
    auto* popup = screen<LevelTCView>("LevelTCView");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_selectWpIndx, 0);
    // Choosing the second weapon moves the index to 1 and swaps the pages, so the first card loses
    // its mark as the second gains it.
    EXPECT_EQ(click("LevelTCView", "n14"), "");
    EXPECT_EQ(popup->_selectWpIndx, 1);
    EXPECT_EQ(popup->_weaponComs[0]->GetController("c1")->selectedIndex(), 0);
    EXPECT_EQ(popup->_weaponComs[1]->GetController("c1")->selectedIndex(), 1);
    EventCount fights(EventNamePath::SelectLevelToFight);
    EXPECT_EQ(click("LevelTCView", "n18"), "");  // "after an advertisement": the same way in
    EXPECT_EQ(fights.count, 1);
    EXPECT_EQ(manager().getUI("LevelTCView"), nullptr);
}

}  // namespace
