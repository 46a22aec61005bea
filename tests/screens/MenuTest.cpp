/*
 * Walks through the menus as a player would: loading bar, main menu, settings, chapter carousel,
 * level map and weapon popup, up to the change to the battle scene. Clicks go through the UI root,
 * so a button that is covered or out of place shows up as a failure, and results are read from the
 * open screens and their lists. Screens open and close within a click or an event, while scene
 * changes, scrolling and toasts need time to pass. ChapterTest adds access to the carousel's
 * items, which are identified by the chapter they carry and not by their position in the list.
 */
#include "MenuFixture.h"
#include "support/EventRecorder.h"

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
    // At 1.9 s the bar stands near 96, so the loading screen must still be up; at 2.1 s it has
    // passed 100 and the menu has replaced it.
    seconds(0.9f);
    EXPECT_EQ(openScreens(), std::vector<std::string>{"LoadingView"});
    seconds(0.2f);
    EXPECT_EQ(openScreens(), std::vector<std::string>{"StartView"});
    auto* menu = screen<StartView>("StartView");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Goldnum->text(), "1234");

    // The loading screen belongs to the first start only. A second load in the same run opens the
    // menu within the call, with no frame needed.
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
        // Two seconds are longer than a toast stays, so each button starts with none on screen and
        // the count of 1 is its own.
        seconds(2);
        EXPECT_EQ(toasts(), 0);
    }
    EXPECT_EQ(click("StartView", "n21"), "");
    // A few frames apart, the second toast appears while the first is still there, and each is
    // removed by its own timer.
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
    // Opened from the menu the settings leave time running, unlike the pause button of the battle
    // HUD, which stops it.
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(MenuTest, EnglishChosenOnTheMenuPageShowsOnTheMenuAtOnceAndOnEveryScreenAfter) {
    toTheMenu();
    EXPECT_EQ(click("StartView", "n22"), "");
    EXPECT_EQ(click("SettingView", "langen"), "");
    StartView* menu = screen<StartView>("StartView");
    ASSERT_NE(menu, nullptr);
    // Read with no frame after the click: the menu was already open, so its texts have to be
    // replaced in place.
    EXPECT_EQ(menu->view->GetChild("n32")->text(), "Start");
    EXPECT_EQ(menu->view->FindChildByPath("n16/label")->text(), "Heroes");
    // The settings lie over the menu and have to be left before the start button below can be
    // clicked.
    EXPECT_EQ(click("SettingView", "n5"), "");
    EXPECT_EQ(click("StartView", "n32"), "");
    seconds(0.5f);
    EXPECT_EQ(screen<ChapterView>("ChapterView")->view->GetChild("chaptername")->text(),
              "Gloomwood");
}

TEST_F(MenuTest, ChoosingALevelLeavesForTheBattleAndUnloadsTheScreensPackages) {
    toTheMenu();
    EXPECT_FALSE(UIManager::getInstance().GetAllLoadPackage().empty());
    EventUtil::SendMessage(EventNamePath::SelectLevelToFight);
    // The packages go within the event, before the scene changes. Assembly stays loaded, as the
    // battle HUD takes its weapon icons from it.
    EXPECT_TRUE(UIManager::getInstance().GetAllLoadPackage().empty());
    EXPECT_EQ(ui::UIPackage::GetByName("RWJM"), nullptr);
    EXPECT_NE(ui::UIPackage::GetByName("Assembly"), nullptr);
    // The new scene becomes active and opens its HUD over the next frames, not inside the event.
    frames(2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "FightScene");
    EXPECT_EQ(openScreens(), std::vector<std::string>{"FightView"});
}

class ChapterTest : public MenuTest {
protected:
    // Starts from the scene load, so ChapterView must not be open yet. Returns null if the screen
    // didn't open, which the callers assert.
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
    // The cast throws if an item carries anything but an int.
    static int chapterOf(const ui::GObject* item) { return std::any_cast<int>(item->data); }
    static float scaleOf(const ui::GObject* item) { return item->scaleX(); }
};

TEST_F(ChapterTest, TheFirstChapterIsCentredAtFullSizeWithItsTitle) {
    ChapterView* chapters = openChapters();
    ASSERT_NE(chapters, nullptr);
    EXPECT_EQ(openScreens(), (std::vector<std::string>{"StartView", "ChapterView"}));
    EXPECT_EQ(chapters->_scrollIndex, 0);
    EXPECT_EQ(chapters->_titleLoader->url(), "ui://XZJM/" + chapters->_chapters[0].TitleIcon);
    int full = 0, half = 0;
    // Cards shrink with their distance from the middle, to half size one width away. Items in
    // between are scrolling states and are left unchecked; exactly one card may show chapter 0, at
    // full size and with the open icon.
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
            EXPECT_EQ(ui::UIDriver::click(root_, *item), std::nullopt);
        }
    }
    seconds(0.5f);
    // A click on the locked neighbour neither opens it nor scrolls to it.
    EXPECT_EQ(openScreens(), (std::vector<std::string>{"StartView", "ChapterView"}));
    EXPECT_EQ(chapters->_scrollIndex, 0);

    EXPECT_EQ(click("ChapterView", "n8"), "");  // one step: chapter 1 to the middle
    seconds(0.6f);
    EXPECT_EQ(chapters->_scrollIndex, 1);
    chapters->OnClickItem(0);  // chapter 0 is off centre: it comes back, nothing opens
    seconds(0.6f);
    EXPECT_EQ(chapters->_scrollIndex, 0);
    EXPECT_EQ(openScreens(), (std::vector<std::string>{"StartView", "ChapterView"}));

    // Every chapter comes to the middle in turn, with its title; a locked one in the middle
    // opens nothing.
    for (int step = 1; step <= 4; ++step) {
        EXPECT_EQ(click("ChapterView", "n8"), "");
        seconds(0.6f);
        // With four chapters the steps 1 to 4 bring 1, 2, 3 and then 0 to the middle: 4 % 4 is 0,
        // as the carousel wraps round.
        int middle = step % static_cast<int>(chapters->_chapters.size());
        EXPECT_EQ(chapters->_scrollIndex, middle) << step;
        EXPECT_EQ(chapters->_titleLoader->url(),
                  "ui://XZJM/" + chapters->_chapters[static_cast<std::size_t>(middle)].TitleIcon);
        // The same tap on the middle card opens the level map for chapter 0, giving three screens,
        // and does nothing for the locked ones, leaving two.
        EXPECT_TRUE(ui::UIDriver::tap(root_, {667, 380}));
        frames(2);
        EXPECT_EQ(openScreens().size(), middle == 0 ? 3u : 2u) << step;
        if (middle == 0) {
            // The map would cover the carousel and take the tap that follows the loop.
            manager().closeUI("LevelsView");
        }
    }

    EXPECT_TRUE(ui::UIDriver::tap(root_, {667, 700}));  // the blank area closes it, the menu stays
    EXPECT_EQ(openScreens(), std::vector<std::string>{"StartView"});
}

TEST_F(ChapterTest, AClickedSideCardTurnsTheCarouselTowardItTheShortWayRound) {
    // The carousel loops: with the last chapter in the middle, chapter 0 is its right neighbour.
    struct Case {
        const char* turn;  // the button that brings a neighbour of chapter 0 to the middle
        int middle;
        bool zeroOnTheRight;
    };
    // From chapter 0, n7 goes back one step to 3, which puts 0 on the right; n8 goes on to 1,
    // which puts 0 on the left.
    for (Case c : {Case{"n7", 3, true}, Case{"n8", 1, false}}) {
        SCOPED_TRACE(c.turn);
        ChapterView* chapters = openChapters();
        ASSERT_NE(chapters, nullptr);
        ASSERT_EQ(chapters->_chapters.size(), 4u);
        EXPECT_EQ(click("ChapterView", c.turn), "");
        seconds(0.6f);
        ASSERT_EQ(chapters->_scrollIndex, c.middle);
        ui::GObject* zero = nullptr;
        for (ui::GObject* item : items(*chapters)) {
            float centre = item->LocalToRoot({item->width() / 2, 0}).x;
            // The middle of the screen is at x 667. The card wanted is the one on the expected
            // side and less than 600 from the middle, which leaves out a card for chapter 0
            // further round the loop.
            if (chapterOf(item) == 0 && (centre > 667) == c.zeroOnTheRight &&
                std::abs(centre - 667) < 600)
                zero = item;
        }
        ASSERT_NE(zero, nullptr);
        EXPECT_EQ(ui::UIDriver::click(root_, *zero), std::nullopt);
        seconds(0.6f);
        EXPECT_EQ(chapters->_scrollIndex, 0);  // one step, toward the card
        EXPECT_EQ(openScreens(), (std::vector<std::string>{"StartView", "ChapterView"}));
        // The next round goes through openChapters again, which expects the menu to be the only
        // screen open.
        manager().closeUI("ChapterView");
        manager().closeUI("StartView");
        frames(1);
    }
}

TEST_F(ChapterTest, TheMapsArrowsStayClearOfTheLevelPointsWhereverTheMapIs) {
    ChapterView* chapters = openChapters();
    ASSERT_NE(chapters, nullptr);
    EXPECT_TRUE(ui::UIDriver::tap(root_, {667, 380}));
    frames(2);
    auto* levels = screen<LevelsView>("LevelsView");
    ASSERT_NE(levels, nullptr);
    // Top left and bottom right corner in root units, so objects from different parents can be
    // compared.
    auto box = [](const ui::GObject& o) {
        engine::Vec2 a = o.LocalToRoot({0, 0}), b = o.LocalToRoot({o.width(), o.height()});
        return std::pair{a, b};
    };
    auto overlap = [](std::pair<engine::Vec2, engine::Vec2> p,
                      std::pair<engine::Vec2, engine::Vec2> q) {
        // Strict comparisons: boxes that only touch along an edge don't overlap.
        return p.first.x < q.second.x && q.first.x < p.second.x && p.first.y < q.second.y &&
               q.first.y < p.second.y;
    };
    ui::GObject& left = *levels->view->GetChild("n1");
    ui::GObject& right = *levels->view->GetChild("n2");
    auto checkHere = [&](const std::string& where) {
        for (const auto& point : levels->_levelItems)
            for (ui::GObject* arrow : {&left, &right})
                EXPECT_FALSE(overlap(box(*point), box(*arrow)))
                    << where << ": " << point->name << " under " << arrow->name;
    };
    // At the start every corner of the first level's point is the point's.
    ui::GComponent& first = *levels->_levelItems.front();
    auto [a, b] = box(first);
    for (engine::Vec2 corner : {a, engine::Vec2{b.x, a.y}, engine::Vec2{a.x, b.y}, b}) {
        // Moves each corner 3 units inwards, so the probe isn't on the border: a box from 100 to
        // 160 is probed at 103 and 157.
        engine::Vec2 inside{corner.x + (corner.x == a.x ? 3 : -3),
                            corner.y + (corner.y == a.y ? 3 : -3)};
        ui::GObject* hit = root_.hitTestPixel(root_.pixelTransform().apply(inside));
        bool onPoint = false;
        // The hit may land on a child of the point, so the parents are searched up to the root.
        for (ui::GObject* o = hit; o; o = o->parent()) onPoint = onPoint || o == &first;
        EXPECT_TRUE(onPoint) << inside.x << "," << inside.y;
    }
    checkHere("start");
    // No scroll position is -1, so the loop runs at least once. It ends when a click no longer
    // moves the map, with ten steps as a limit should it not stop.
    float was = -1;
    for (int step = 0; step < 10 && levels->_scrollPane->posX() != was; ++step) {
        was = levels->_scrollPane->posX();
        EXPECT_EQ(click("LevelsView", "n2"), "");
        seconds(0.6f);
        checkHere("right " + std::to_string(step));
    }
    EXPECT_GT(levels->_scrollPane->posX(), 1000);  // the map's far end
    // The way back checks the stops reached from the other side, which needn't be the same
    // positions.
    for (int step = 0; step < 10 && levels->_scrollPane->posX() > 0; ++step) {
        EXPECT_EQ(click("LevelsView", "n1"), "");
        seconds(0.6f);
        checkHere("left " + std::to_string(step));
    }
    EXPECT_EQ(levels->_scrollPane->posX(), 0);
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
    testsupport::EventRecorder fights(EventNamePath::SelectLevelToFight);
    for (int k = 2; k <= 10; ++k) {
        // Levels count from 1 and the list from 0. Page 0 of a point is the locked look, page 1
        // the open one.
        ui::GComponent& point = *levels->_levelItems[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(point.GetController("c1")->selectedIndex(), 0) << k;
        // The outcome of the click is ignored on purpose, since points further along the map can't
        // be reached; what counts is that no fight is asked for.
        ui::UIDriver::click(root_, point);  // hidden behind the map's edge or not: nothing
    }
    EXPECT_TRUE(fights.payloads.empty());
    ui::GComponent& first = *levels->_levelItems.front();
    EXPECT_EQ(first.GetController("c1")->selectedIndex(), 1);
    EXPECT_EQ(ui::UIDriver::click(root_, first), std::nullopt);
    // One click must send one request, and both screens are closed by the time the click returns.
    EXPECT_EQ(fights.payloads.size(), 1u);
    EXPECT_EQ(manager().getUI("ChapterView"), nullptr);
    EXPECT_EQ(manager().getUI("LevelsView"), nullptr);
    frames(2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "FightScene");
}

TEST_F(MenuTest, TheLevelPopupChoosesAWeaponAndEntersLikeTheFirstLevel) {
    toTheMenu();
    manager().openUI("LevelTCView");
    // Before this frame the popup has no selection or weapon cards to look at.
    frames(1);  // its set-up runs on its first frame
    auto* popup = screen<LevelTCView>("LevelTCView");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->_selectWpIndx, 0);
    EXPECT_EQ(click("LevelTCView", "n14"), "");
    EXPECT_EQ(popup->_selectWpIndx, 1);
    // Choosing the second weapon has to clear the mark on the first, so both cards are checked.
    EXPECT_EQ(popup->_weaponComs[0]->GetController("c1")->selectedIndex(), 0);
    EXPECT_EQ(popup->_weaponComs[1]->GetController("c1")->selectedIndex(), 1);
    // Records from here on, so only the click on n18 can account for the single request.
    testsupport::EventRecorder fights(EventNamePath::SelectLevelToFight);
    EXPECT_EQ(click("LevelTCView", "n18"), "");  // "after an advertisement": the same way in
    EXPECT_EQ(fights.payloads.size(), 1u);
    EXPECT_EQ(manager().getUI("LevelTCView"), nullptr);
}

}  // namespace
