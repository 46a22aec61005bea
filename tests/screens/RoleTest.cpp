/*
 * Drives the role selection screen by clicks from the menu and by direct item choices, then checks
 * what it shows, what it stores and what it leaves in the role records. openRoles brings the
 * screen up, and item, shows and page read its state back from the list's children and the page
 * controller. Some tests write State on the records behind _roleDatas, which outlive the screen,
 * so the fixture's destructor runs InitConfig again after each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "foundation/config/RoleConfig.h"
#include "foundation/save/LocalSave.h"
#include "screens/ChangeCharacterView.h"

namespace {

using menutest::MenuTest;

class RoleTest : public MenuTest {
protected:
    ~RoleTest() override { RoleConfig::getInstance().InitConfig(); }  // states back as shipped

    // ASSERT macros need a void function, so a failed click is only recorded here, and callers
    // must check the returned pointer for null.
    ChangeCharacterView* openRoles() {
        toTheMenu();
        EXPECT_EQ(click("StartView", "n16"), "");
        frames(2);
        return screen<ChangeCharacterView>("ChangeCharacterView");
    }
    // The list's item object showing role index i, or null when it is out of view.
    static ui::GComponent* item(ChangeCharacterView& roles, int i) {
        ui::GList& list = *roles.roleList;
        // Items and child objects are numbered separately, so i is converted first; a negative
        // child index means that no object stands for the item now.
        int child = list.ItemIndexToChildIndex(i);
        return child < 0 ? nullptr : list.GetChildAt(child)->asCom();
    }
    static bool shows(ui::GComponent* it, const char* child) {
        // A null item counts as not showing: EXPECT_TRUE then fails without a crash, but
        // EXPECT_FALSE passes.
        return it && it->GetChild(child)->visible();
    }
    static int page(ChangeCharacterView& roles) { return roles.Ctr1->selectedIndex(); }
};

TEST_F(RoleTest, AtTheFirstStartTheFirstRoleGoesIntoBattleAndIsShown) {
    ChangeCharacterView* roles = openRoles();
    ASSERT_NE(roles, nullptr);
    EXPECT_EQ(openScreens(), std::vector<std::string>{"ChangeCharacterView"});  // menu closed
    // Expected values are read from the role record, so a change to the shipped numbers needs no
    // edit here.
    const Role& first = *roles->_roleDatas.front();
    EXPECT_EQ(roles->_battleRoleId, first.Id);
    EXPECT_EQ(roles->_selectIndex, 0);
    EXPECT_EQ(page(*roles), 0);
    EXPECT_EQ(roles->HpText->text(), std::to_string(first.Hp));
    EXPECT_EQ(roles->WeaponLoader->url(), "ui://Assembly/" + std::to_string(first.Arms));
    EXPECT_TRUE(shows(item(*roles, 0), "n28"));  // the in-battle mark
    EXPECT_TRUE(shows(item(*roles, 0), "n31"));  // the selection frame
    EXPECT_FALSE(shows(item(*roles, 0), "n23"));
    EXPECT_TRUE(shows(item(*roles, 1), "n23"));  // locked
    EXPECT_TRUE(item(*roles, 1)->GetChild("n27")->grayed());
    EXPECT_EQ(LocalSave::LoadData<int32_t>("BattleRoleId"), first.Id);
}

TEST_F(RoleTest, ALockedRoleLooksAffordableOnlyWithMoreGoldThanItsPrice) {
    ChangeCharacterView* roles = openRoles();
    ASSERT_NE(roles, nullptr);
    Role& locked = *roles->_roleDatas[1];
    ASSERT_EQ(locked.State, 0);
    struct Case {
        int gold;
        int page;
    } cases[] = {{locked.Cost - 1, 3}, {locked.Cost, 3}, {locked.Cost + 1, 2}};
    for (const Case& c : cases) {
        GameData::GetInstance().Gold(c.gold);
        roles->OnClickItem(1);
        EXPECT_EQ(page(*roles), c.page) << c.gold;
    }
    EXPECT_EQ(roles->CostText->text(), std::to_string(locked.Cost));
    // The last case left one more gold than the price, so an unchanged balance is not due to a
    // lack of gold.
    int gold = GameData::GetInstance().Gold();
    EXPECT_EQ(click("ChangeCharacterView", "n43"), "");  // unlock: a toast, nothing else
    EXPECT_EQ(toasts(), 1);
    EXPECT_EQ(locked.State, 0);
    EXPECT_EQ(GameData::GetInstance().Gold(), gold);
}

TEST_F(RoleTest, GoldBonusShowsAsAPercentage) {
    const std::pair<float, const char*> cases[] = {
        {0.1f, "10%"}, {0, "0%"}, {0.25f, "25%"}, {1.5f, "150%"}};
    for (const auto& [share, text] : cases)
        EXPECT_EQ(ChangeCharacterView::percentText(share), text);
}

TEST_F(RoleTest, ChoosingARoleMovesTheBattleMarkAndIsStored) {
    ChangeCharacterView* roles = openRoles();
    ASSERT_NE(roles, nullptr);
    // State is 0 for a locked role, 1 for an owned one and 2 for the one in battle; writing 1
    // makes the click below land on page 1.
    roles->_roleDatas[2]->State = 1;  // an owned role (the records are the table's own)
    roles->OnClickItem(2);
    EXPECT_EQ(page(*roles), 1);
    EXPECT_TRUE(shows(item(*roles, 2), "n31"));
    EXPECT_EQ(click("ChangeCharacterView", "n45"), "");
    const Role& chosen = *roles->_roleDatas[2];
    EXPECT_EQ(chosen.State, 2);
    EXPECT_EQ(roles->_roleDatas[0]->State, 1);
    EXPECT_EQ(page(*roles), 0);
    EXPECT_TRUE(shows(item(*roles, 2), "n28"));
    EXPECT_FALSE(shows(item(*roles, 0), "n28"));
    EXPECT_EQ(LocalSave::LoadData<int32_t>("BattleRoleId"), chosen.Id);
    // The cache keeps its own state for each role id, so both ends of the swap are checked there
    // too.
    EXPECT_EQ(GameData::GetInstance().roleCache.getItem(chosen.Id)->state, 2);
    EXPECT_EQ(GameData::GetInstance().roleCache.getItem(roles->_roleDatas[0]->Id)->state, 1);
    roles->OnClickItem(0);
    EXPECT_EQ(page(*roles), 1);  // the old battle role is now owned

    EXPECT_EQ(click("ChangeCharacterView", "n47"), "");  // back to the menu
    EXPECT_EQ(openScreens(), std::vector<std::string>{"StartView"});
}

}  // namespace
