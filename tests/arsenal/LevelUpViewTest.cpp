/*
 * Drives the level-up screen with simulated taps and checks what reaches the weapon, the events
 * and the game clock. A test usually shapes the weapon record with fit() first and then calls
 * open(), because the screen works out its offers from the record as it opens. The helpers look
 * the screen up afresh through UIManager and find a section's offer in rewardcomdic. One tap
 * selects an offer, and a second tap on the same section takes it, closes the screen and lets time
 * run again. Offers are partly drawn at random, so several tests repeat the opening to cover more
 * draws.
 */
#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arsenal/LevelUpView.h"
#include "foundation/config/DataFolder.h"
#include "foundation/config/WeaponConfig.h"
#include "foundation/config/WeaponPartConfig.h"
#include "foundation/config/WeaponPeijianConfig.h"
#include "foundation/events/EventNamePath.h"
#include "platform/json/Json.h"
#include "platform/ui/Controller.h"
#include "platform/ui/Transition.h"
#include "screens/FightViewFixture.h"

namespace {

using battletest::EventRecorder;
using A = WeaponPartAttribute;

// The order matters: section(i), reward(i) and kinds() index this array, so "aapp" means
// accessories in n19 and n4 and parts in n20 and n21. Reordering it would move the expected first
// part offer away from index 2.
const char* const kSections[] = {"n19", "n4", "n20", "n21"};

int attributeOf(int partId) {
    return WeaponPartConfig::getInstance().GetData(std::to_string(partId)).Attribute;
}

// The real level-up screen over the real HUD, with the starting weapon "305" in slot 0.
class LevelUpTest : public hudtest::HudTest {
protected:
    // The factory must be in place before the first openUI of the screen. The half second gives
    // the starting weapon time to arrive, since it is handed over after 0.2 s of game time. find()
    // may give null, and a fatal gtest assertion cannot be used in a constructor, so the tests
    // check the pointer themselves.
    LevelUpTest() {
        ScreenRegistry::instance().setFactory("LevelUpView", ScreenRegistry::make<LevelUpView>());
        seconds(0.5f);
        weapon = control->GetNowWeapon().find("305");
    }

    // Gives "305" the accessories and parts (of its own `Position`, by attribute) named.
    void fit(std::vector<Peijian> peijians, std::vector<A> attributes) {
        // Both "full" flags are recomputed by hand because the vectors are written directly: six
        // accessories or three parts count as full. A test that changes the vectors without the
        // flags would leave the record contradicting itself.
        weapon->peijianlist = std::move(peijians);
        weapon->ispeijianfull = weapon->peijianlist.size() >= 6;
        weapon->weaponParts.clear();
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            // Part ids come in groups of five, one group per place, ordered by attribute value. A
            // fire part (3) in the second place (i = 1) gives 5001 + 5 + 3 = 5009.
            int id = 5001 + static_cast<int>(i) * 5 + static_cast<int>(attributes[i]);
            weapon->weaponParts.push_back({attributes[i], id});
        }
        weapon->isblessingfull = weapon->weaponParts.size() >= 3;
    }
    // Opens the screen and plays its opening (the game is paused meanwhile).
    LevelUpView& open(Boxed data = {}) {
        if (data.isNone())
            UIManager::getInstance().openUI("LevelUpView");
        else
            UIManager::getInstance().openUI("LevelUpView", data);
        // 40 frames are enough for the opening to finish; until then the view is not touchable and
        // a tap would not land.
        frames(40);
        return screen();
    }
    // Throws when the screen is closed, so section(), reward() and kinds() may be used only while
    // it is open. Use isOpen() to ask about a screen that may be gone.
    static LevelUpView& screen() {
        auto* s = dynamic_cast<LevelUpView*>(UIManager::getInstance().getUI("LevelUpView"));
        if (!s) throw engine::Error("LevelUpView is not open");
        return *s;
    }
    ui::GComponent& section(int i) const { return *screen().view->GetChild(kSections[i])->asCom(); }
    // Offers are keyed by the address of the section's component. Null means that the section has
    // no offer. The pointer leads into the screen's own map, so copy what is needed before a tap
    // that closes the screen.
    const RewardCom* reward(int i) const {
        auto it = screen().rewardcomdic.find(&section(i));
        return it == screen().rewardcomdic.end() ? nullptr : &it->second;
    }
    // Gives one letter per section in index order: 'a' for an accessory, 'p' for a part, '-' for
    // no offer. Two accessories followed by two parts read "aapp".
    std::string kinds() const {
        std::string out;
        for (int i = 0; i < 4; ++i) {
            const RewardCom* r = reward(i);
            out += !r ? '-' : r->type == rewardtype::peijian ? 'a' : 'p';
        }
        return out;
    }
    // The driver returns nullopt when the click lands and a reason when it does not. A fatal
    // assertion here leaves only this helper, so the calling test carries on after a failed click.
    void click(ui::GObject& o) { ASSERT_EQ(ui::UIDriver::click(root, o), std::nullopt); }
    void clickSection(int i) { click(section(i)); }
    bool isOpen() const { return UIManager::getInstance().getUI("LevelUpView") != nullptr; }

    Weapon* weapon = nullptr;
};

// The game clock is already at 0 right after openUI, so the opening transition has to advance
// without it. If it ran on game time, the view would stay untouchable for good.
TEST_F(LevelUpTest, OpensPausedAndItsOpeningCompletesWhilePaused) {
    ASSERT_NE(weapon, nullptr);
    UIManager::getInstance().openUI("LevelUpView");
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(screen().view->touchable());
    frames(40);
    EXPECT_TRUE(screen().view->touchable());
    EXPECT_FALSE(screen().view->GetTransition("t0")->playing());
    EXPECT_EQ(screen().view->GetController("c1")->selectedIndex(), 0);
    EXPECT_EQ(screen().NowWeaponId, "305");
    EXPECT_EQ(screen().WeaponPartDesc->text(), "炎爆");
    EXPECT_EQ(screen().WeaponPartIcon->icon(), "ui://Assembly/305");
}

TEST_F(LevelUpTest, SectionsFollowTheWeaponsState) {
    ASSERT_NE(weapon, nullptr);
    using P = Peijian;
    struct Case {
        std::vector<P> peijians;
        std::vector<A> parts;
        const char* kinds;
        // An offset added to 5001 to get the lowest id of the group for the next free place: one
        // part fitted gives 5, so ids 5006 to 5010. With three parts there is no part offer, and
        // -1 is never used.
        int firstCandidate;  // index in `Position` of the part offers' group
    };
    const std::vector<P> six(6, P::power);
    for (const Case& c :
         {Case{{P::power, P::range}, {}, "aapp", 0}, Case{six, {A::fire}, "pppp", 5},
          Case{{}, {A::gold, A::wood, A::fire}, "aaaa", -1},
          Case{{P::size, P::size, P::size, P::size, P::size}, {A::soil, A::soil}, "aapp", 10}}) {
        fit(c.peijians, c.parts);
        open();
        EXPECT_EQ(kinds(), c.kinds) << c.kinds;
        std::set<std::string> offered;
        for (int i = 0; i < 4; ++i) {
            const RewardCom* r = reward(i);
            ASSERT_NE(r, nullptr);
            // insert() reports false in `second` for an id that is already in the set, so this
            // catches the same offer appearing in two sections of one opening.
            EXPECT_TRUE(offered.insert(r->typeid_).second) << "offered twice: " << r->typeid_;
            ui::GComponent& normal = *section(i).GetChild("n3")->asCom();
            EXPECT_EQ(normal.GetChild("n23")->icon(), "ui://Assembly/305");
            EXPECT_EQ(normal.GetChild("n26")->icon(), "ui://Assembly/" + r->typeid_);
            EXPECT_FALSE(normal.GetChild("n24")->text().empty());
            EXPECT_EQ(normal.GetController("c1")->selectedIndex(),
                      r->type == rewardtype::part ? 1 : 0);
            if (r->type != rewardtype::part) continue;
            int id = std::stoi(r->typeid_);
            // The offered part must belong to the next free place. With two soil parts the offset
            // is 10, which allows 5011 to 5015.
            EXPECT_GE(id, 5001 + c.firstCandidate) << c.kinds;
            EXPECT_LE(id, 5005 + c.firstCandidate) << c.kinds;
        }
        UIManager::getInstance().closeUI("LevelUpView");
        frames(1);
    }
}

TEST_F(LevelUpTest, AnAccessoryThatDoesNotActOnTheWeaponIsMarked) {
    ASSERT_NE(weapon, nullptr);
    // "305" has no use for 1002: over some openings it is offered, and marked whenever it is.
    fit({}, {A::gold, A::wood, A::fire});
    // Counts the marked offers. The equality in the loop also holds when 1002 is never drawn, so
    // without the final check the test could pass without having seen a mark.
    int seen = 0;
    for (int n = 0; n < 6; ++n) {
        open();
        for (int i = 0; i < 4; ++i) {
            ui::GComponent& normal = *section(i).GetChild("n3")->asCom();
            bool marked = normal.GetChild("n28")->visible();
            EXPECT_EQ(marked, reward(i)->typeid_ == "1002") << reward(i)->typeid_;
            EXPECT_TRUE(normal.GetChild("n27")->visible());
            if (marked) ++seen;
        }
        UIManager::getInstance().closeUI("LevelUpView");
        frames(1);
    }
    EXPECT_GT(seen, 0);
}

TEST_F(LevelUpTest, TheSameAttributeRuleServesTheFirstPartOfferOnly) {
    ASSERT_NE(weapon, nullptr);
    struct Case {
        std::vector<A> parts;
        // The rule looks for the attribute shared by the fitted parts in the next group. One wood
        // part (1) leads to 5006 + 1 = 5007; two fire parts (3) lead to 5011 + 3 = 5014.
        int ruled;  // the expected first part offer, 0 when it is drawn at random
    };
    // One wood part: the wood candidate of the second group. Fire and water: no rule.
    for (const Case& c :
         {Case{{A::wood}, 5007}, Case{{A::fire, A::fire}, 5014}, Case{{A::fire, A::water}, 0}}) {
        // Repeated because a random draw can hit the expected id by chance once, but hardly five
        // times running. fit() runs again each time so that the openings start from the same
        // record.
        for (int n = 0; n < 5; ++n) {
            fit({Peijian::power}, c.parts);
            LevelUpView& s = open();
            // With one accessory and fewer than three parts the sections read "aapp", so index 2
            // is the first part offer.
            const RewardCom* first = reward(2);
            ASSERT_NE(first, nullptr);
            if (c.ruled) {
                EXPECT_EQ(first->typeid_, std::to_string(c.ruled));
                // The flag drops once the rule has served an offer, which leaves the next part
                // offer to the draw. With mixed attributes the rule finds nothing to serve and the
                // flag stays set.
                EXPECT_FALSE(s.createweaponpartbyrule);
                EXPECT_NE(reward(3)->typeid_, first->typeid_);
            } else {
                EXPECT_TRUE(s.createweaponpartbyrule);
            }
            UIManager::getInstance().closeUI("LevelUpView");
            frames(1);
        }
    }
    // Six accessories and one part: four part offers, the first one ruled.
    fit(std::vector<Peijian>(6, Peijian::power), {A::water});
    open();
    // With the accessories full, parts fill the sections from index 0, so the ruled offer moves
    // there. Water is 2, which gives 5006 + 2 = 5008.
    EXPECT_EQ(reward(0)->typeid_, "5008");
    EXPECT_EQ(attributeOf(5008), static_cast<int>(A::water));
}

TEST_F(LevelUpTest, SingleTakeAccessoriesAreNotOfferedAgain) {
    ASSERT_NE(weapon, nullptr);
    for (int n = 0; n < 6; ++n) {
        // 1005 (bleeding) is taken once; 1000 (power) stacks.
        fit({Peijian::bleeding, Peijian::power}, {A::gold, A::gold, A::gold});
        LevelUpView& s = open();
        // Checks the candidate list as well as the four offers: a kind left in the list by mistake
        // might go undrawn and so unnoticed in the sections.
        EXPECT_EQ(std::count(s.Allpeijians.begin(), s.Allpeijians.end(), Peijian::bleeding), 0);
        for (int i = 0; i < 4; ++i) EXPECT_NE(reward(i)->typeid_, "1005");
        UIManager::getInstance().closeUI("LevelUpView");
        frames(1);
    }
    EXPECT_EQ(WeaponPeijianConfig::getInstance().GetData("1000").num, 0);
}

// Selecting section 2 after section 0 moves the selection and takes nothing, which the empty
// update list confirms. The second tap has to hit the section that is already selected.
TEST_F(LevelUpTest, TheFirstTapSelectsTheSecondTakes) {
    ASSERT_NE(weapon, nullptr);
    fit({}, {});
    EventRecorder updates(EventNamePath::WeaponUpdateToUI);
    EventRecorder closes(EventNamePath::LevelUpViewCloseUpdate);
    open();
    auto page = [this](int i) { return section(i).GetController("c1")->selectedIndex(); };
    clickSection(0);
    EXPECT_EQ(page(0), 1);
    clickSection(2);
    EXPECT_EQ(page(0), 0);
    EXPECT_EQ(page(2), 1);
    EXPECT_TRUE(section(2).GetChild("n4")->visible());
    EXPECT_TRUE(updates.payloads.empty());

    // Copied before the tap, because the tap closes the screen and the offer goes with it.
    std::string part = reward(2)->typeid_;
    clickSection(2);
    EXPECT_FALSE(isOpen());
    ASSERT_EQ(weapon->weaponParts.size(), 1u);
    EXPECT_EQ(std::to_string(weapon->weaponParts[0].partid), part);
    EXPECT_EQ(static_cast<int>(weapon->weaponParts[0].attribute), attributeOf(std::stoi(part)));
    ASSERT_EQ(updates.payloads.size(), 1u);
    EXPECT_EQ(updates.payloads[0], Boxed::array({Boxed(0), Boxed(false)}));
    EXPECT_EQ(closes.payloads.size(), 1u);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The HUD heard it: the slot shows the part's attribute.
    EXPECT_EQ(text("n4/n27"), std::to_string(static_cast<int>(weapon->weaponParts[0].attribute)));
}

TEST_F(LevelUpTest, TakingAnAccessoryFitsIt) {
    ASSERT_NE(weapon, nullptr);
    fit({}, {});
    open();
    std::string kind = reward(1)->typeid_;
    clickSection(1);
    clickSection(1);
    ASSERT_EQ(weapon->peijianlist.size(), 1u);
    // An accessory's typeid_ is the enum's numeric value written as text, so the fitted entry can
    // be compared with the offer directly.
    EXPECT_EQ(std::to_string(static_cast<int>(weapon->peijianlist[0])), kind);
    EXPECT_EQ(at("n4/n19").icon(), "ui://Assembly/" + kind);
}

TEST_F(LevelUpTest, TheWeaponCanBeChangedOnceWhenTwoAreIncomplete) {
    ASSERT_NE(weapon, nullptr);
    control->AddWeapon("300", false, nullptr);
    LevelUpView& s = open();
    ASSERT_TRUE(s.ChangeWeaponBtn->visible());
    // The caption is the button's title: text on its title child alone would be overwritten.
    EXPECT_EQ(s.ChangeWeaponBtn->asCom()->GetChild("title")->text(), "换一把武器");
    // Either weapon may come up first, so the test remembers which one did and phrases the later
    // checks relative to it.
    std::string first = s.NowWeaponId;
    clickSection(0);
    click(*s.ChangeWeaponBtn);
    EXPECT_NE(s.NowWeaponId, first);
    EXPECT_EQ(s.AlreadyChangeWeaponId, first);
    EXPECT_FALSE(s.ChangeWeaponBtn->visible());
    EXPECT_EQ(s.NowSelectWeaponIndex, s.NowWeaponId == "305" ? 0 : 1);
    // Both weapons are still bare, so the rebuilt offers have the same kinds whichever weapon is
    // shown. The selection made before the change must be gone too, or the next tap on section 0
    // would take an offer.
    EXPECT_EQ(kinds(), "aapp");
    EXPECT_EQ(section(0).GetController("c1")->selectedIndex(), 0);
    EXPECT_EQ(section(0).GetChild("n3")->asCom()->GetChild("n23")->icon(),
              "ui://Assembly/" + s.NowWeaponId);
    EXPECT_EQ(s.WeaponPartIcon->icon(), "ui://Assembly/" + s.NowWeaponId);

    EventRecorder updates(EventNamePath::WeaponUpdateToUI);
    // If a handler from before the change were still attached, one tap would run two handlers,
    // selecting and taking at once.
    clickSection(3);
    clickSection(3);  // one tap per section handler: the old ones are gone
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(updates.payloads.size(), 1u);
}

TEST_F(LevelUpTest, WithOneIncompleteWeaponThereIsNoChange) {
    ASSERT_NE(weapon, nullptr);
    control->AddWeapon("300", false, nullptr);
    // Adding a weapon can relocate the stored records, so the pointer taken in the constructor
    // must be fetched again before fit() writes through it.
    weapon = control->GetNowWeapon().find("305");  // the records moved
    fit(std::vector<Peijian>(6, Peijian::power), {A::gold, A::gold, A::gold});
    LevelUpView& s = open();
    EXPECT_EQ(s.NowWeaponId, "300");
    EXPECT_EQ(s.NowSelectWeaponIndex, 1);
    EXPECT_FALSE(s.ChangeWeaponBtn->visible());
}

TEST_F(LevelUpTest, FromATreasureBoxTheScreenShowsItsPageAndClosingAddsGold) {
    ASSERT_NE(weapon, nullptr);
    // Starting from 40 shows that closing adds to the total instead of replacing it: the bounds
    // 140 and 300 allow a gain of 100 to 260.
    game->TotalGetGold(40);
    LevelUpView& s = open(Boxed(1));
    EXPECT_EQ(s.view->GetController("c1")->selectedIndex(), 1);
    clickSection(0);
    clickSection(0);
    EXPECT_GE(game->TotalGetGold(), 140);
    EXPECT_LE(game->TotalGetGold(), 300);
    EXPECT_EQ(text("n29/n33"), std::to_string(game->TotalGetGold()));
}

TEST_F(LevelUpTest, EveryWeaponCompleteATapAnywhereClosesWithoutReward) {
    ASSERT_NE(weapon, nullptr);
    fit(std::vector<Peijian>(6, Peijian::power), {A::gold, A::gold, A::gold});
    EventRecorder updates(EventNamePath::WeaponUpdateToUI);
    EventRecorder closes(EventNamePath::LevelUpViewCloseUpdate);
    LevelUpView& s = open();
    EXPECT_TRUE(s.rewardcomdic.empty());
    EXPECT_EQ(kinds(), "----");
    // The point need not be on a section: with no offers to choose from, a tap on the screen
    // itself closes it, and only the close event is raised.
    EXPECT_TRUE(ui::UIDriver::tap(root, {40, 700}));
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(updates.payloads.empty());
    EXPECT_EQ(closes.payloads.size(), 1u);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(LevelUpTest, RunningOutOfAccessoriesLeavesAnEmptySectionAndStillCloses) {
    ASSERT_NE(weapon, nullptr);
    // Every kind single-take: five fitted leave three kinds for four accessory sections.
    std::string table = "{";
    for (int kind = 1000; kind <= 1007; ++kind)
        table += std::string(kind > 1000 ? "," : "") + "\"" + std::to_string(kind) +
                 "\": {\"ID\": " + std::to_string(kind) +
                 ", \"PartsName\": \"n\", \"PartsText\": \"t\", \"num\": 1, \"dps_1\": 0, "
                 "\"Range\": 0, \"size\": 0, \"time\": 0, \"Cost\": 1}";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file, so InitConfig() on the next line reads the complete table.
    std::ofstream(dataFolder() + "/WeaponPeijian.json") << table << "}";
    WeaponPeijianConfig::getInstance().InitConfig();
    fit({Peijian::power, Peijian::number, Peijian::range, Peijian::size, Peijian::cdreduce},
        {A::gold, A::gold, A::gold});
    open();
    EXPECT_EQ(kinds(), "aaa-");
    EXPECT_FALSE(section(3).visible());
    // The hidden section must refuse the click, so the driver has to return a reason that is not
    // empty.
    EXPECT_FALSE(ui::UIDriver::click(root, section(3)).value_or("").empty());
    clickSection(2);
    clickSection(2);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(weapon->peijianlist.size(), 6u);
}

TEST_F(LevelUpTest, AnIncompleteWeaponWithNothingLeftToOfferStillClosesOnATap) {
    ASSERT_NE(weapon, nullptr);
    // Every accessory place taken and no part to offer: not complete, yet no section is made.
    std::string path = dataFolder() + "/Weapon.json";
    std::ifstream in(path);
    // The file is read to its end here, before the output stream below truncates the same path.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    json::Value table = json::parse(text, path);
    table["305"]["Position"] = json::Value::array();
    std::ofstream(path) << json::write(table);
    // The edited table takes effect only after this reload, which must come before the screen
    // opens and looks for part offers.
    WeaponConfig::getInstance().InitConfig();
    // Six accessories and no parts leave isblessingfull false, so the weapon does not count as
    // complete even though there is nothing to offer it.
    fit(std::vector<Peijian>(6, Peijian::power), {});
    EventRecorder closes(EventNamePath::LevelUpViewCloseUpdate);
    open();
    EXPECT_EQ(kinds(), "----");
    EXPECT_TRUE(ui::UIDriver::tap(root, {40, 700}));
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(closes.payloads.size(), 1u);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

}  // namespace
