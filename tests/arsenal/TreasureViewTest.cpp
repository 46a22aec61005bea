/*
 * Opens the registered treasure screen in a test battle, finds its parts by path, presses them,
 * and then reads the battle for what changed. Three outcomes are covered: choosing a new weapon
 * card, composing a super weapon, and taking a bag of gold. What the character owns when the
 * screen opens decides the outcome, together with the value passed to the opening, so weapons are
 * set up before openView. Taking a reward closes the screen, so whatever is needed from the view
 * must be read before that press, while gold is compared with a total noted beforehand.
 */
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TreasureBoxFixture.h"
#include "arsenal/TreasureView.h"
#include "foundation/config/WeaponConfig.h"
#include "foundation/events/EventNamePath.h"
#include "platform/engine/Time.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GButton.h"
#include "platform/ui/Transition.h"

namespace {

using battletest::EventRecorder;
using boxtest::State;

// Child names of the three cards inside "n10", in order of rising x. The index into this array is
// the card number used by card(), offered() and the expected places.
const char* const kCards[] = {"n13", "n19", "n20"};

// The real treasure reward screen over the real HUD.
class TreasureViewTest : public boxtest::BoxTest {
protected:
    TreasureViewTest() {
        // Runs after the base fixture's constructor and before the test body, so the name already
        // leads to the real screen when a test opens it.
        ScreenRegistry::instance().setFactory("TreasureView", ScreenRegistry::make<TreasureView>());
    }

    // Empty data takes the overload without an argument, which the tests treat differently from
    // Boxed(true). The second of waiting matters for presses: the view is not touchable until its
    // opening has played.
    TreasureView& openView(Boxed data = {}) {
        if (data.isNone())
            UIManager::getInstance().openUI("TreasureView");
        else
            UIManager::getInstance().openUI("TreasureView", data);
        seconds(1);  // the opening, while paused
        return view();
    }
    // Looks the screen up afresh on each call, so no test keeps a pointer to a closed view.
    // Throwing makes the test fail with a message where a null pointer would crash the whole run.
    static TreasureView& view() {
        auto* s = dynamic_cast<TreasureView*>(UIManager::getInstance().getUI("TreasureView"));
        if (!s) throw engine::Error("TreasureView is not open");
        return *s;
    }
    // The path runs from the root of the screen through child names, as in "n10/n26/n1". A path
    // that leads nowhere throws with the driver's own explanation.
    ui::GObject& at(const std::string& path) const {
        std::string error;
        ui::GObject* o = ui::UIDriver::find(*view().view, path, &error);
        if (!o) throw engine::Error(error);
        return *o;
    }
    // Reads the page of controller "c1", on the screen itself for an empty path. On the screen,
    // page 1 holds the weapon cards and page 0 the composition or the gold bag; inside "n2", page
    // 0 is the composition and page 1 the bag.
    int page(const std::string& path = "") const {
        ui::GComponent* c = path.empty() ? view().view.get() : at(path).asCom();
        return c->GetController("c1")->selectedIndex();
    }
    // Takes 0 to 2 only; the index is not checked.
    ui::GComponent& card(int i) const { return *at(std::string("n10/") + kCards[i]).asCom(); }
    // The ids on the visible cards, in card order.
    std::vector<std::string> offered() const {
        std::vector<std::string> ids;
        // The view keys its ids by card component, so at() throws if a visible card was given no
        // id. Hidden cards are skipped, which makes an empty result mean that nothing is offered.
        for (int i = 0; i < 3; ++i)
            if (card(i).visible()) ids.push_back(view().rewardcomdic.at(&card(i)));
        return ids;
    }
    // Returns an empty string when the press went through and the reason when it did not, so tests
    // compare the result with "".
    std::string press(const std::string& path) { return click("TreasureView", path); }
    // The closed screen restored the battle.
    void expectResumed() {
        EXPECT_FALSE(open("TreasureView"));
        EXPECT_EQ(engine::Time::timeScale(), 1);
        EXPECT_TRUE(stick->controlEnabled());
    }
};

TEST_F(TreasureViewTest, OpensPausedWithTheJoystickOffAndItsOpeningCompletesWhilePaused) {
    // Opened directly and not through openView, because the next checks need the state before the
    // opening has played.
    UIManager::getInstance().openUI("TreasureView");
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(stick->controlEnabled());
    EXPECT_FALSE(view().view->touchable());
    seconds(1);
    EXPECT_TRUE(view().view->touchable());
    EXPECT_FALSE(view().view->GetTransition("t0")->playing());
    EXPECT_FALSE(at("n10/n26").visible());  // no refresh on offer
    EXPECT_EQ(at("n10/n26/n1").text(), "(0/5)");
    EXPECT_FALSE(at("n22").visible());
    EXPECT_EQ(engine::Time::timeScale(), 0);
}

TEST_F(TreasureViewTest, NewWeaponCardsFollowTheCandidatesLeft) {
    struct Case {
        std::vector<std::string> owned;  // after the starting "305"
        std::set<std::string> candidates;
        std::vector<std::pair<float, float>> places;
    };
    for (const Case& c : {
             Case{{}, {"300", "310", "315"}, {{176, 108}, {510, 108}, {844, 108}}},
             Case{{"300"}, {"310", "315"}, {{342, 108}, {661, 108}}},
             Case{{"300", "310"}, {"315"}, {{510, 108}}},
         }) {
        // All cases share one character, so weapons pile up from case to case. The third case adds
        // "300" a second time, and the expected offer is still "315" alone.
        for (const std::string& id : c.owned) control->AddWeapon(id, false, nullptr);
        openView();
        EXPECT_EQ(page(), 1);
        EXPECT_EQ(page("n10"), 0);
        EXPECT_FALSE(at("n10/n25").visible());
        std::vector<std::string> ids = offered();
        // Compared as sets because the order of the ids on the cards is not part of the
        // expectation. The places below, however, belong to the card number: three cards stand 334
        // apart around x = 510, which is where a single card goes.
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()), c.candidates);
        // Must stop the test on a mismatch, since the loop indexes places by the number of offered
        // ids.
        ASSERT_EQ(ids.size(), c.places.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            ui::GComponent& k = card(static_cast<int>(i));
            EXPECT_EQ(std::make_pair(k.x(), k.y()), c.places[i]) << ids[i];
            WeaponData record = WeaponConfig::getInstance().GetData(ids[i]);
            EXPECT_EQ(k.GetChild("n14")->icon(), "ui://Assembly/" + ids[i]);
            EXPECT_EQ(k.GetChild("n16")->text(), record.Name);
            EXPECT_EQ(k.GetChild("n17")->text(), record.Text);
        }
        // Closes without taking anything, so the next case starts from the same weapons and opens
        // the screen anew.
        UIManager::getInstance().closeUI("TreasureView");
    }
}

TEST_F(TreasureViewTest, ACardIsSelectedThenTakenForTheWeaponAndRewardGold) {
    EventRecorder closes(EventNamePath::LevelUpViewCloseUpdate);
    openView();
    EXPECT_NE(press("n10/n25"), "");  // hidden until a card is chosen
    EXPECT_TRUE(open("TreasureView"));
    ASSERT_EQ(press("n10/n19"), "");
    EXPECT_EQ(card(1).GetController("c1")->selectedIndex(), 1);
    EXPECT_EQ(card(0).GetController("c1")->selectedIndex(), 0);
    EXPECT_EQ(page("n10"), 1);
    EXPECT_TRUE(at("n10/n25").visible());
    ASSERT_EQ(press("n10/n13"), "");  // another card moves the selection
    EXPECT_EQ(card(1).GetController("c1")->selectedIndex(), 0);
    // Read while the screen is still open: after the take button closes it, view() would throw.
    std::string chosen = view().rewardcomdic.at(&card(0));

    int gold = game->TotalGetGold();
    ASSERT_EQ(press("n10/n25"), "");
    EXPECT_TRUE(control->GetNowWeapon().contains(chosen));
    EXPECT_FALSE(control->GetNowWeapon().find(chosen)->issuperweapon);
    // The reward gold is random, so only its range is checked: a total of 40 before the press must
    // end between 140 and 300.
    EXPECT_GE(game->TotalGetGold() - gold, 100);
    EXPECT_LE(game->TotalGetGold() - gold, 260);
    // A box opened without data does not send the level-up close event. Opened with true, it sends
    // it once, as the level-up gold bag test checks.
    EXPECT_TRUE(closes.payloads.empty());
    expectResumed();
}

TEST_F(TreasureViewTest, WithNoCandidateLeftTheTakeButtonStillCloses) {
    // Fills only the list of ids that are no longer offered. The character still holds one weapon,
    // which is why the count below stays at 1.
    control->alreadyexistweaponidlist = {"305", "300", "310", "315"};
    openView();
    EXPECT_TRUE(offered().empty());
    // With no card to choose, the button is there from the start; otherwise the screen could not
    // be left by it.
    ASSERT_TRUE(at("n10/n25").visible());
    int gold = game->TotalGetGold();
    ASSERT_EQ(press("n10/n25"), "");
    EXPECT_EQ(control->GetNowWeapon().size(), 1);
    EXPECT_GE(game->TotalGetGold() - gold, 100);
    expectResumed();
}

TEST_F(TreasureViewTest, CompositionShowsTheSuperWeaponAndKeepsItsSlot) {
    // Only "305" is complete, so it is the one to be composed. It stands second here, which gives
    // the slot index 1 checked after the press.
    own({{"300", State::growing},
         {"305", State::complete},
         {"310", State::growing},
         {"315", State::growing}});
    std::string super = control->GetLevelSuperWeaponid("305");
    WeaponData record = WeaponConfig::getInstance().GetData(super);
    openView();
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(page("n2"), 0);
    EXPECT_EQ(view().nowselectweaponid, "305");
    EXPECT_EQ(at("n2/n3").icon(), "ui://Assembly/" + super);
    EXPECT_EQ(at("n2/n4").text(), record.Name);
    EXPECT_EQ(at("n2/n5").text(), record.Text);
    EXPECT_TRUE(at("n2/p3").visible());  // the parts it brings along
    EXPECT_EQ(at("n2/p1/n37").icon(), "ui://Assembly/5001");

    EventRecorder updates(EventNamePath::WeaponUpdateToUI);
    int gold = game->TotalGetGold();
    ASSERT_EQ(press("n2/n9"), "");
    // Still four: the super weapon replaces "305" and is not added beside it.
    EXPECT_EQ(control->GetNowWeapon().size(), 4);
    auto slots = control->GetNowWeapon().inOrder();
    EXPECT_EQ(slots[1].first, super);
    EXPECT_TRUE(slots[1].second->issuperweapon);
    ASSERT_EQ(updates.payloads.size(), 1u);
    const std::vector<Boxed>& update = updates.payloads[0].asArray();
    // The update carries 1, the same index at which the super weapon was just found, so the
    // interface changes that slot.
    EXPECT_EQ(update[0].asInt(), 1);
    EXPECT_TRUE(update[1].asBool());
    EXPECT_GE(game->TotalGetGold() - gold, 100);
    expectResumed();
}

TEST_F(TreasureViewTest, FewerThanFourWeaponsWithOneCompleteIsComposedToo) {
    // Composition does not wait for four weapons: one complete weapon out of two is enough.
    own({{"305", State::complete}, {"300", State::growing}});
    openView();
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(page("n2"), 0);
    EXPECT_EQ(view().nowselectweaponid, "305");
}

// A super weapon's own id owned as an ordinary weapon (a QA command gives such) has nothing to be
// composed into: the box offers new weapons instead of a composition that cannot be made.
TEST_F(TreasureViewTest, ACompleteWeaponWithoutASuperWeaponIsNotOffered) {
    own({{"309", State::complete}, {"305", State::growing}});
    EXPECT_FALSE(control->HasSuperWeapon("309"));
    openView();
    EXPECT_EQ(page(), 1);
    EXPECT_FALSE(offered().empty());
}

TEST_F(TreasureViewTest, TheTreasureGoldBagGivesTheShownGoldAndRewardGold) {
    // With four super weapons there is nothing left to compose, so the box falls back to the bag
    // of gold.
    own({{"302", State::super},
         {"308", State::super},
         {"313", State::super},
         {"316", State::super}});
    openView();
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(page("n2"), 1);
    EXPECT_EQ(at("n2/n5").text(), "一袋沉甸甸的金币");
    EXPECT_FALSE(at("n22").visible());
    int shown = std::stoi(at("n2/n8").text());
    EXPECT_GE(shown, 100);
    EXPECT_LE(shown, 260);
    int gold = game->TotalGetGold();
    ASSERT_EQ(press("n2/n9"), "");
    // The press pays twice: the amount shown on the bag and a separate reward. If 150 is shown and
    // the total rises by 330, the extra is 180, and each part must lie within 100 to 260.
    int extra = game->TotalGetGold() - gold - shown;
    EXPECT_GE(extra, 100);
    EXPECT_LE(extra, 260);
    expectResumed();
}

TEST_F(TreasureViewTest, TheLevelUpGoldBagCanSwitchOnAutomaticGold) {
    struct Case {
        std::vector<std::pair<std::string, State>> weapons;
        bool switchShown;
    };
    const State c = State::complete, s = State::super;
    // The switch appears only in the first case, with four weapons that are all super. One merely
    // complete weapon among four, or just two weapons, hides it.
    for (const Case& k : {
             Case{{{"302", s}, {"308", s}, {"313", s}, {"316", s}}, true},
             Case{{{"302", s}, {"308", s}, {"313", s}, {"315", c}}, false},
             Case{{{"302", s}, {"308", s}}, false},
         }) {
        own(k.weapons);
        // The cases share one game and the first leaves this on, so it is cleared before each
        // opening.
        game->autopickgold = false;
        // Created inside the loop so that it counts the close events of this case alone.
        EventRecorder closes(EventNamePath::LevelUpViewCloseUpdate);
        openView(Boxed(true));
        EXPECT_EQ(page(), 0);
        EXPECT_EQ(page("n2"), 1);
        ASSERT_EQ(at("n22").visible(), k.switchShown);
        if (k.switchShown) {
            ASSERT_EQ(press("n22"), "");
            EXPECT_TRUE(at("n22").asButton()->selected());
        }
        int shown = std::stoi(at("n2/n8").text());
        int gold = game->TotalGetGold();
        ASSERT_EQ(press("n2/n9"), "");
        // Exactly the shown amount: opened for a level-up, the bag brings no extra reward gold.
        EXPECT_EQ(game->TotalGetGold() - gold, shown);
        EXPECT_EQ(game->autopickgold, k.switchShown);
        EXPECT_EQ(closes.payloads.size(), 1u);
        expectResumed();
    }
}

TEST_F(TreasureViewTest, TheSwitchLeftOffKeepsLevelUpsAsked) {
    own({{"302", State::super},
         {"308", State::super},
         {"313", State::super},
         {"316", State::super}});
    openView(Boxed(true));
    // Takes the gold without touching "n22", so the flag must keep its starting value of false.
    ASSERT_EQ(press("n2/n9"), "");
    EXPECT_FALSE(game->autopickgold);
}

}  // namespace
