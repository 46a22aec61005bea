/*
 * Takes a character's weapons from the first slot to the super weapon: weapons are added, fitted
 * with accessories and parts, and composed once both are full. The first two tests use the slot
 * container alone; the others go through PlayerControl and read the outcome from the slots, the
 * cooldown timers, the events, the character's numbers and the settings store. A listener hears
 * only what is sent after it was added, so its place in a test decides which events are compared.
 * No test runs more than one frame at a time, which keeps the starting weapon, due some frames
 * later, out of the expected slots.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "arsenal/ArsenalFixture.h"
#include "arsenal/PlayerControl.h"
#include "arsenal/WeaponSlots.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/save/LocalDataName.h"
#include "foundation/timers/Timer.h"
#include "platform/base/HeldInt.h"

namespace {

using arsenaltest::ArsenalTest;

// Follows slot order, not the order of adding, so a reused slot shows up in the middle of the
// list.
std::vector<std::string> ids(const WeaponSlots& slots) {
    std::vector<std::string> out;
    for (const auto& [id, weapon] : slots.inOrder()) out.push_back(id);
    return out;
}

TEST(WeaponSlotsTest, ANewWeaponTakesTheMostRecentlyFreedSlot) {
    WeaponSlots slots;
    for (const char* id : {"300", "305", "310"}) slots.add(id, Weapon{});
    slots.add("305", Weapon{});  // owned already: ignored
    EXPECT_EQ(ids(slots), (std::vector<std::string>{"300", "305", "310"}));

    Weapon taken = slots.remove("305");
    slots.add("307", taken);
    EXPECT_EQ(ids(slots), (std::vector<std::string>{"300", "307", "310"}));

    // Freed slots are taken back last in, first out. Slots 0 and 2 are freed in that order, so 312
    // goes to slot 2 and 302 to slot 0; 315 then opens slot 3, which gives 302, 307, 312, 315.
    slots.remove("300");
    slots.remove("310");
    EXPECT_EQ(slots.size(), 1);
    slots.add("312", Weapon{});  // the slot of 310, freed last
    slots.add("302", Weapon{});
    slots.add("315", Weapon{});  // no freed slot left: a new last one
    EXPECT_EQ(ids(slots), (std::vector<std::string>{"302", "307", "312", "315"}));
    EXPECT_FALSE(slots.contains("300"));
    EXPECT_EQ(slots.find("300"), nullptr);
}

// Screens keep the record of the weapon they show; owning more weapons must not move it.
TEST(WeaponSlotsTest, AnOwnedWeaponsRecordStaysPutWhileOthersAreAdded) {
    WeaponSlots slots;
    slots.add("305", Weapon{});
    // The address itself is compared after three more weapons were added, so storage that moves
    // its records as it grows would fail here.
    Weapon* shown = slots.find("305");
    shown->peijianlist.push_back(Peijian::power);
    for (const char* id : {"300", "310", "315"}) slots.add(id, Weapon{});
    EXPECT_EQ(slots.find("305"), shown);
    EXPECT_EQ(shown->peijianlist.size(), 1u);
}

class InventoryTest : public ArsenalTest {
protected:
    // The weapons are added as ordinary ones, with no earlier record to take over. They take slots
    // in the order given, as nothing has been freed yet.
    PlayerControl& playerWith(const std::vector<std::string>& weapons) {
        PlayerControl& p = makePlayer();
        for (const auto& id : weapons) p.AddWeapon(id, false, nullptr);
        return p;
    }
    // Six accessories and three parts on the weapon.
    static void complete(PlayerControl& p, const std::string& id, Peijian kind,
                         std::vector<WeaponPartAttribute> attributes) {
        // Both halves are needed for a composition. The part id is the same throughout because the
        // attribute passed beside it selects the super weapon, and 5001 changes none of the
        // character's numbers.
        for (int i = 0; i < 6; ++i) p.AddPeijian(id, kind);
        for (WeaponPartAttribute a : attributes) p.AddWeaponPartAttribute(id, a, 5001);
    }
};

TEST_F(InventoryTest, AddingAWeaponAnnouncesItsSlotOnce) {
    auto& got = listen(EventNamePath::WeaponGetToUI);
    // The second 300 is owned already, so it sends no event and adds no entry to the list.
    PlayerControl& p = playerWith({"300", "315", "300"});
    EXPECT_EQ(got, (std::vector<Boxed>{0, 1}));
    EXPECT_EQ(p.alreadyexistweaponidlist, (std::vector<std::string>{"300", "315"}));
    EXPECT_NE(TimerManager::Instance()->GetTimer("315"), nullptr);
}

TEST_F(InventoryTest, AFifthWeaponIsIgnoredAndCompositionStillFitsInTheSlots) {
    auto& got = listen(EventNamePath::WeaponGetToUI);
    // 316 comes fifth and must leave no trace at all: no slot, no event, no timer and no entry
    // among the weapons once owned.
    PlayerControl& p = playerWith({"300", "305", "315", "306", "316"});
    EXPECT_EQ(ids(p.GetNowWeapon()), (std::vector<std::string>{"300", "305", "315", "306"}));
    EXPECT_EQ(got, (std::vector<Boxed>{0, 1, 2, 3}));
    EXPECT_EQ(TimerManager::Instance()->GetTimer("316"), nullptr);
    EXPECT_EQ(p.alreadyexistweaponidlist.size(), 4u);

    // A full hand still composes: the base weapon's slot goes to its super weapon.
    complete(p, "300", Peijian::power,
             {WeaponPartAttribute::fire, WeaponPartAttribute::fire, WeaponPartAttribute::fire});
    // Composing works with four weapons owned because the base weapon leaves before the super
    // weapon is added; the other way round, 301 would be refused as a fifth.
    p.CanComposeSuperWeapon("300");
    EXPECT_EQ(ids(p.GetNowWeapon()), (std::vector<std::string>{"301", "305", "315", "306"}));
}

TEST_F(InventoryTest, AWeaponWithoutARecordIsRefusedBeforeTheInventoryChanges) {
    PlayerControl& p = playerWith({"300"});
    // The record is needed before anything is stored: a failure after the slot was taken would
    // leave a weapon in the inventory that has no data.
    EXPECT_THROW(p.AddWeapon("999", false, nullptr), engine::Error);
    EXPECT_EQ(ids(p.GetNowWeapon()), std::vector<std::string>{"300"});
    EXPECT_EQ(p.alreadyexistweaponidlist, std::vector<std::string>{"300"});
}

TEST_F(InventoryTest, TheSixthAccessoryFillsTheWeaponAndASeventhIsIgnored) {
    PlayerControl& p = playerWith({"300"});
    for (int i = 0; i < 5; ++i) p.AddPeijian("300", Peijian::power);
    // The pointer is taken once and read again after later fittings, so it shows the live record
    // and not a copy.
    const Weapon* w = p.GetNowWeapon().find("300");
    EXPECT_FALSE(w->ispeijianfull);
    p.AddPeijian("300", Peijian::range);
    EXPECT_TRUE(w->ispeijianfull);
    p.AddPeijian("300", Peijian::size);
    EXPECT_EQ(w->peijianlist.size(), 6u);
    // The level of a kind is the number of accessories of that kind: five of power and one of
    // range fill the weapon, and the refused size counts as 0.
    EXPECT_EQ(p.GetPeijianLv("300", Peijian::power), 5);
    EXPECT_EQ(p.GetPeijianLv("300", Peijian::size), 0);

    p.AddPeijian("315", Peijian::power);  // not owned
    EXPECT_EQ(p.GetPeijianLv("315", Peijian::power), 0);
}

TEST_F(InventoryTest, TheThirdPartCompletesTheBlessingAndAFourthIsIgnored) {
    PlayerControl& p = playerWith({"300"});
    p.AddWeaponPartAttribute("300", WeaponPartAttribute::gold, 5001);
    p.AddWeaponPartAttribute("300", WeaponPartAttribute::fire, 5004);
    const Weapon* w = p.GetNowWeapon().find("300");
    EXPECT_FALSE(w->isblessingfull);
    p.AddWeaponPartAttribute("300", WeaponPartAttribute::gold, 5006);
    EXPECT_TRUE(w->isblessingfull);
    // The refused fourth part must not count either: gold stays at 2, from parts 5001 and 5006.
    // The parts keep the order of fitting, which is why index 1 holds 5004.
    p.AddWeaponPartAttribute("300", WeaponPartAttribute::gold, 5011);
    EXPECT_EQ(w->weaponParts.size(), 3u);
    EXPECT_EQ(w->weaponParts[1].partid, 5004);
    EXPECT_EQ(p.GetPartLv("300", WeaponPartAttribute::gold), 2);
    EXPECT_EQ(p.GetPartLv("305", WeaponPartAttribute::gold), 0);
    p.AddWeaponPartAttribute("305", WeaponPartAttribute::gold, 5005);  // not owned
    EXPECT_EQ(p.player_defend, 0);
}

TEST_F(InventoryTest, PartsStrengthenTheCharacterAsFractionsOfTheStart) {
    // The tables are rewritten and reloaded before the character exists, so the parts fitted below
    // bring these values. 5004 keeps the value from the copied table.
    editData("WeaponPart.json", "5005", [](json::Value& r) { r["StrengthenValue"] = 1.9; });
    editData("WeaponPart.json", "5003", [](json::Value& r) { r["StrengthenValue"] = 0.2; });
    editData("WeaponPart.json", "5002", [](json::Value& r) { r["StrengthenValue"] = 3; });
    auto& maxes = listen(EventNamePath::UpdateUIHpBarMax);
    PlayerControl& p = playerWith({"300", "305", "315"});
    // Taken with no defence yet, the whole 100 comes off the 1000. The health of 900 can then be
    // told apart from the maximum as that grows.
    p.PlayerTakeEnmeyDamage(100);

    p.AddWeaponPartAttribute("300", WeaponPartAttribute::fire, 5004);  // hpadd 0.1
    p.AddWeaponPartAttribute("305", WeaponPartAttribute::fire, 5004);
    EXPECT_EQ(p.playermaxhp, 1200);  // 1.2 x 1000, not 1.21 x
    EXPECT_EQ(maxes, (std::vector<Boxed>{1100, 1200}));
    EXPECT_EQ(p.Hp(), 900);  // the current health stays

    // Defence is a whole number, so 0 plus 1.9 is cut to 1 and not rounded to 2.
    p.AddWeaponPartAttribute("300", WeaponPartAttribute::soil, 5005);  // defendadd 1.9
    EXPECT_EQ(p.player_defend, 1);
    // The fraction applies to the starting speed: 3.5 plus 0.2 x 3.5 is 4.2.
    p.AddWeaponPartAttribute("300", WeaponPartAttribute::water, 5003);  // movespeedadd 0.2
    EXPECT_FLOAT_EQ(p.player_speed, 4.2f);
    p.AddWeaponPartAttribute("305", WeaponPartAttribute::wood, 5002);  // recoveryhpadd 3
    EXPECT_EQ(p.player_recoveryhp, 13);
    p.AddWeaponPartAttribute("315", WeaponPartAttribute::gold, 5001);  // attackadd: no stat
    EXPECT_EQ(p.playermaxhp, 1200);
    EXPECT_EQ(p.player_defend, 1);
    EXPECT_FLOAT_EQ(p.player_speed, 4.2f);
    EXPECT_EQ(p.player_recoveryhp, 13);
}

// Parts at the largest float the tables hold: health, defence and regeneration stop at the
// largest int instead of wrapping (or casting a float beyond an int), and the character plays
// on: hurt, regenerating, hurt again.
TEST_F(InventoryTest, PartsAtTheLargestValuesHoldTheCharactersNumbers) {
    // One such value fits in a float, but the sum of two, or 1000 times one, does not. Each part
    // is fitted on two weapons, so both the product and the sum have to be held.
    for (const char* id : {"5004", "5005", "5002"})
        editData("WeaponPart.json", id, [](json::Value& r) { r["StrengthenValue"] = 3.4e38; });
    auto& maxes = listen(EventNamePath::UpdateUIHpBarMax);
    PlayerControl& p = playerWith({"300", "305"});
    for (const char* weapon : {"300", "305"}) {
        p.AddWeaponPartAttribute(weapon, WeaponPartAttribute::fire, 5004);  // hpadd
        p.AddWeaponPartAttribute(weapon, WeaponPartAttribute::soil, 5005);  // defendadd
        p.AddWeaponPartAttribute(weapon, WeaponPartAttribute::wood, 5002);  // recoveryhpadd
    }
    EXPECT_EQ(p.playermaxhp, engine::kIntMax);
    EXPECT_EQ(maxes.back().asInt(), engine::kIntMax);
    EXPECT_EQ(p.player_defend, engine::kIntMax);
    EXPECT_EQ(p.player_recoveryhp, engine::kIntMax);

    // Even halved, the blow far exceeds the 1000 health, which must stop at 0 and not go negative.
    p.PlayerTakeEnmeyDamage(engine::kIntMax);  // halved by a defence past 5
    EXPECT_EQ(p.Hp(), 0);
    p.PlayerRecoveryHpTimer();
    EXPECT_EQ(p.Hp(), engine::kIntMax);
    // The second round adds the largest int to a health already there, which would overflow
    // without the limit.
    p.PlayerRecoveryHpTimer();
    EXPECT_EQ(p.Hp(), engine::kIntMax);
    p.PlayerTakeEnmeyDamage(engine::kIntMax);
    // The damage is half of 2147483648, not of 2147483647, which whole-number halving would turn
    // into 1073741823.
    EXPECT_EQ(p.Hp(), engine::kIntMax - 1073741824);
}

TEST_F(InventoryTest, ThreePartsChooseTheSuperWeapon) {
    using A = WeaponPartAttribute;
    struct Case {
        std::vector<A> parts;
        std::string super;  // of weapon 300, Upgrade [301, 302, 303, 304]
    };
    // Only three equal parts of gold, wood or water lead to the second, third or fourth entry of
    // Upgrade. Three of fire or soil, and any mix shown here, fall back to the first.
    const Case cases[] = {
        {{A::gold, A::gold, A::gold}, "302"},    {{A::wood, A::wood, A::wood}, "303"},
        {{A::water, A::water, A::water}, "304"}, {{A::fire, A::fire, A::fire}, "301"},
        {{A::soil, A::soil, A::soil}, "301"},    {{A::gold, A::gold, A::wood}, "301"},
        {{A::wood, A::gold, A::gold}, "301"},
    };
    PlayerControl& p = makePlayer();
    for (const Case& c : cases) {
        SCOPED_TRACE("expecting " + c.super);
        p.AddWeapon("300", false, nullptr);
        for (A a : c.parts) p.AddWeaponPartAttribute("300", a, 5001);
        EXPECT_EQ(p.GetLevelSuperWeaponid("300"), c.super);
        // Without this the next AddWeapon would be ignored as a repeat, the old three parts would
        // stay, and each later case would still answer 302. Removing from the slots directly
        // leaves the cooldown behind, so its timer is removed by name.
        p.GetNowWeapon().remove("300");
        TimerManager::Instance()->RemoveTimer("300");
    }
}

// No weapon is owned here, so the answer comes from the weapon's record and not from the
// inventory: range fits 300 but not 301.
TEST_F(InventoryTest, WeaponPeijianUsefulReadsTheWeaponsParts) {
    PlayerControl& p = makePlayer();
    EXPECT_TRUE(p.WeaponPeijianUseful("300", static_cast<int>(Peijian::range)));
    EXPECT_FALSE(p.WeaponPeijianUseful("301", static_cast<int>(Peijian::range)));
    EXPECT_FALSE(p.WeaponPeijianUseful("300", static_cast<int>(Peijian::decelerate)));
}

TEST_F(InventoryTest, AnIncompleteWeaponIsNotComposed) {
    PlayerControl& p = playerWith({"300"});
    for (int i = 0; i < 6; ++i) p.AddPeijian("300", Peijian::power);
    p.AddWeaponPartAttribute("300", WeaponPartAttribute::gold, 5001);
    // The accessories are full but one part is not three, so nothing happens; 315 is not even
    // owned. The missing key shows that no unlock was written.
    p.CanComposeSuperWeapon("300");
    p.CanComposeSuperWeapon("315");
    EXPECT_EQ(ids(p.GetNowWeapon()), std::vector<std::string>{"300"});
    EXPECT_FALSE(store_.HasKey(LocalDataName::NowUnlockSuperWeapon));
}

TEST_F(InventoryTest, CompositionKeepsTheSlotTheRecordAndSavesTheUnlockOnce) {
    arsenaltest::ArsenalTest::probePool("310_zhuque");
    arsenaltest::ArsenalTest::probePool("312_zhuque");
    PlayerControl& p = playerWith({"300", "310", "315"});
    ASSERT_EQ(p.attacks.AllWeaponEffectObjDic.size(), 1u);
    // The reference turns false once its object is destroyed, which lets the test see the old
    // effect go without touching a dead object.
    engine::ObjectRef baseEffect = p.attacks.AllWeaponEffectObjDic[0].second;
    ASSERT_TRUE(baseEffect);
    complete(p, "310", Peijian::cdreduce,
             {WeaponPartAttribute::gold, WeaponPartAttribute::gold, WeaponPartAttribute::gold});
    // Added after the three weapons, so it hears the composition alone. With 310 gone two weapons
    // are left, and the event carries 2 although 312 sits in slot 1.
    auto& got = listen(EventNamePath::WeaponGetToUI);

    p.CanComposeSuperWeapon("310");
    EXPECT_EQ(ids(p.GetNowWeapon()), (std::vector<std::string>{"300", "312", "315"}));
    EXPECT_EQ(got, std::vector<Boxed>{2});  // the count, not the slot
    const Weapon* super = p.GetNowWeapon().find("312");
    EXPECT_TRUE(super->issuperweapon);
    EXPECT_EQ(super->peijianlist.size(), 6u);
    EXPECT_EQ(super->weaponParts.size(), 3u);
    // The list keeps weapons that are gone: 310 stays in it after its slot went to 312.
    EXPECT_EQ(p.alreadyexistweaponidlist, (std::vector<std::string>{"300", "310", "315", "312"}));
    EXPECT_EQ(store_.GetString(LocalDataName::NowUnlockSuperWeapon), R"({"310":["312"]})");

    // The base cooldown is gone; the super weapon's counts its six cooldown accessories.
    EXPECT_EQ(TimerManager::Instance()->GetTimer("310"), nullptr);
    Timer* timer = TimerManager::Instance()->GetTimer("312");
    ASSERT_NE(timer, nullptr);
    float cd = 2;
    // Multiplied step by step because the timer is compared exactly: 2 x 0.8 six times is about
    // 0.524, and another way of computing it could differ in the last digit.
    for (int i = 0; i < 6; ++i) cd *= 0.8f;
    EXPECT_EQ(timer->setduration, cd);

    // The base weapon's effect object is destroyed, the super weapon has its own.
    frames(1);
    EXPECT_FALSE(baseEffect);
    ASSERT_EQ(p.attacks.AllWeaponEffectObjDic.size(), 1u);
    EXPECT_EQ(p.attacks.AllWeaponEffectObjDic[0].first, "312");
    auto effects = arsenaltest::ArsenalTest::shotsOf("312_zhuque");
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].levelsOf, "312");
}

TEST_F(InventoryTest, ARepeatedUnlockIsNotSavedAgain) {
    // Stored as another writer spaced it: a save would rewrite it compactly.
    const std::string stored = R"({"300": ["301"], "310": ["312"]})";
    store_.SetString(LocalDataName::NowUnlockSuperWeapon, stored);
    arsenaltest::ArsenalTest::probePool("310_zhuque");
    arsenaltest::ArsenalTest::probePool("312_zhuque");
    PlayerControl& p = playerWith({"310"});
    complete(p, "310", Peijian::power,
             {WeaponPartAttribute::gold, WeaponPartAttribute::gold, WeaponPartAttribute::gold});
    p.CanComposeSuperWeapon("310");
    EXPECT_TRUE(p.GetNowWeapon().contains("312"));
    // The spaces are the evidence: had the text been parsed and written again with the same
    // content, they would be gone.
    EXPECT_EQ(store_.GetString(LocalDataName::NowUnlockSuperWeapon), stored);

    // A new super weapon of a known base joins its list.
    PlayerControl* second = nullptr;
    {
        // The first character is gone before the second is made; from here on p must not be used.
        engine::GameObject::Destroy(&p.gameObject());
        frames(1);
        second = &makePlayer();
    }
    second->AddWeapon("300", false, nullptr);
    complete(*second, "300", Peijian::power,
             {WeaponPartAttribute::wood, WeaponPartAttribute::wood, WeaponPartAttribute::wood});
    // Three wood parts lead to 303, which joins the stored 301. This time there is something new
    // to save, so the whole text comes back compact.
    second->CanComposeSuperWeapon("300");
    EXPECT_EQ(store_.GetString(LocalDataName::NowUnlockSuperWeapon),
              R"({"300":["301","303"],"310":["312"]})");
}

}  // namespace
