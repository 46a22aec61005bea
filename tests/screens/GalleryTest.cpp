/*
 * Opens the weapon gallery from the main menu and checks its lists, its selection and the
 * accessory popup. The saved unlocks and the gold are put in place before the gallery or popup
 * that shows them is opened. Clicks go through the UI driver, and the outcome is read from icons,
 * controller pages and the view's index fields. Normal items and super slots number their pages
 * differently, so a page means something only together with the list it belongs to.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "foundation/config/WeaponConfig.h"
#include "foundation/config/WeaponPeijianConfig.h"
#include "foundation/save/LocalDataName.h"
#include "foundation/save/LocalSave.h"
#include "screens/WeaponView.h"

namespace {

using menutest::MenuTest;

class GalleryTest : public MenuTest {
protected:
    // Returns null when the screen is not open or has another type, so callers assert the result
    // before using it.
    WeaponView* openGallery() {
        toTheMenu();
        EXPECT_EQ(click("StartView", "n23"), "");
        frames(2);
        return screen<WeaponView>("WeaponView");
    }
    static int page(ui::GComponent& c) { return c.GetController("c1")->selectedIndex(); }
    static std::string slotIcon(WeaponView& g, int i) {
        return g.supercomlist[static_cast<std::size_t>(i)]->GetChild("n6")->icon();
    }
    // The popup is a child of the gallery's view, not a screen of its own, so it is looked up by
    // name and gives null once closed.
    ui::GComponent* popup(WeaponView& g) {
        return g.view->FindChild("WQJM_Component_pjjs")
                   ? g.view->FindChild("WQJM_Component_pjjs")->asCom()
                   : nullptr;
    }
};

TEST_F(GalleryTest, NormalWeaponsInFileOrderWithTheStartingWeaponPicked) {
    WeaponView* g = openGallery();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(openScreens(), std::vector<std::string>{"WeaponView"});
    EXPECT_EQ(g->allnormalweaponidlist, (std::vector<std::string>{"300", "305", "310", "315"}));
    // The starting weapon is second in file order, which makes the selected index 1. Its item
    // shows page 1, the selected one, and its neighbour shows page 0.
    EXPECT_EQ(g->_nowWeaponId, "305");  // the first role's weapon
    EXPECT_EQ(g->_selectNorIdx, 1);
    EXPECT_EQ(page(*g->WeaponList->GetChildAt(1)->asCom()), 1);
    EXPECT_EQ(page(*g->WeaponList->GetChildAt(0)->asCom()), 0);
    EXPECT_EQ(g->weaponnametext->text(), WeaponConfig::getInstance().GetData("305").Name);
    // No super weapon composed yet: six empty slots, none selected.
    for (int i = 0; i < WeaponView::kSuperSlots; ++i) {
        EXPECT_EQ(slotIcon(*g, i), "") << i;
        // For super slots page 1 is the unselected state and page 2 the selected one, unlike the
        // items of the normal list.
        EXPECT_EQ(page(*g->supercomlist[static_cast<std::size_t>(i)]), 1) << i;
    }
    EXPECT_EQ(g->PartsList->numItems(),
              static_cast<int>(WeaponConfig::getInstance().GetData("305").Parts.size()));
}

TEST_F(GalleryTest, ComposedSuperWeaponsFillTheSlotsOfTheirWeapon) {
    SuperWeaponUnlockMap unlocked;
    unlocked["305"] = {"307", "309"};
    unlocked["300"] = {"302"};
    // Saved before the gallery opens, so the slots are filled from stored data: two for weapon
    // 305, one for weapon 300, packed from slot 0.
    LocalSave::SaveData(LocalDataName::NowUnlockSuperWeapon, unlocked, true);
    WeaponView* g = openGallery();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(slotIcon(*g, 0), "ui://Assembly/307");
    EXPECT_EQ(slotIcon(*g, 1), "ui://Assembly/309");
    EXPECT_EQ(slotIcon(*g, 2), "");
    EXPECT_EQ(page(*g->supercomlist[0]), 2);
    EXPECT_EQ(page(*g->supercomlist[1]), 1);
    EXPECT_EQ(click("WeaponView", "n25"), "");  // the second slot
    EXPECT_EQ(g->_selectSupIdx, 1);
    EXPECT_EQ(page(*g->supercomlist[0]), 1);
    EXPECT_EQ(page(*g->supercomlist[1]), 2);
    EXPECT_EQ(click("WeaponView", "n26"), "");  // an empty slot does nothing
    EXPECT_EQ(g->_selectSupIdx, 1);

    // Another normal weapon: its own text and slots; the accessories stay the starting one's.
    int parts = g->PartsList->numItems();
    EXPECT_EQ(ui::UIDriver::click(root_, *g->WeaponList->GetChildAt(0)), std::nullopt);
    EXPECT_EQ(g->_selectNorIdx, 0);
    EXPECT_EQ(g->WeaponIcon->url(), "ui://Assembly/300");
    EXPECT_EQ(g->weapondesctext->text(), WeaponConfig::getInstance().GetData("300").Text);
    EXPECT_EQ(slotIcon(*g, 0), "ui://Assembly/302");
    EXPECT_EQ(slotIcon(*g, 1), "");
    EXPECT_EQ(page(*g->supercomlist[0]), 1);  // slot 1 stays the selected index, and is empty
    EXPECT_EQ(g->PartsList->numItems(), parts);
}

TEST_F(GalleryTest, TheAccessoryPopupShowsThePriceAndOnlyCloses) {
    WeaponView* g = openGallery();
    ASSERT_NE(g, nullptr);
    PeijianData first =
        WeaponPeijianConfig::getInstance().GetData(std::to_string(g->_partsData[0]));
    struct Case {
        int gold;
        int page;
    } cases[] = {{first.Cost, 0}, {first.Cost + 1, 1}};
    // The popup changes its page when the gold exceeds the price: exactly the price still gives
    // page 0, one more gives page 1.
    for (const Case& c : cases) {
        GameData::GetInstance().Gold(c.gold);
        g->OnClickPartsUnlockBtn(0);
        ui::GComponent* p = popup(*g);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(page(*p), c.page) << c.gold;
        EXPECT_EQ(p->GetChild("n14")->text(), std::to_string(first.Cost));
        EXPECT_EQ(p->GetChild("n15")->text(), first.PartsName);
        EXPECT_EQ(ui::UIDriver::click(root_, *p->GetChild("n8")), std::nullopt);
        frames(1);
        EXPECT_EQ(popup(*g), nullptr);
    }
    EXPECT_EQ(GameData::GetInstance().Gold(), first.Cost + 1);  // nothing bought
    EXPECT_EQ(click("WeaponView", "n50"), "");
    EXPECT_EQ(openScreens(), std::vector<std::string>{"StartView"});
}

}  // namespace
