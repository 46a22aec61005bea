/*
 * Drives the battle HUD through the events the game sends it and reads the result back from its
 * view: texts, icons, controller pages, visibility and positions. HudTest supplies the HUD with
 * its game, player, camera and UI root, and the derived fixtures add a warning object, the first
 * weapon, a treasure box or helpers for damage hits. What an event sets is read straight after
 * SendMessage, while whatever follows a world position or a timer needs frames or seconds to pass
 * first. The time scale is shared by the whole process, so a test that stops it sets it back to 1.
 * The last test runs without a UI root and checks that the HUD survives its events with no view.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FightViewFixture.h"
#include "enemies/EnemyBase.h"
#include "foundation/config/EnemyConfig.h"
#include "foundation/events/EventNamePath.h"
#include "foundation/events/EventUtil.h"
#include "platform/engine/Component.h"
#include "platform/render/Camera.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/GTextField.h"

namespace {

using hudtest::HudTest;

// Counts the activations of the object it sits on (the hurt warning's animation restarts).
class ActivationCounter : public engine::Component {
public:
    void onEnable() override { ++count; }
    int count = 0;
};

TEST(FightViewClock, MinutesAndSecondsWithoutHours) {
    struct Case {
        int seconds;
        const char* text;
    };
    // Minutes wrap at the hour and no hour is shown: 3661 s is 61 minutes and 1 second, 61 % 60
    // leaves 1, and the text is "01:01", the same as for 61 s.
    for (Case c : {Case{0, "00:00"}, Case{1, "00:01"}, Case{59, "00:59"}, Case{61, "01:01"},
                   Case{3599, "59:59"}, Case{3600, "00:00"}, Case{3661, "01:01"}})
        EXPECT_EQ(FightView::clockText(c.seconds), c.text) << c.seconds;
}

TEST_F(HudTest, TheClockTicksAtOnceThenEverySecondAndStandsStillWhilePaused) {
    ASSERT_NE(hud, nullptr);
    // The first tick falls on the first frame and not a second later, so two more seconds make 1 +
    // 2 = 3.
    frames(1);
    EXPECT_EQ(text("n35"), "00:01");
    seconds(2.0f);
    EXPECT_EQ(text("n35"), "00:03");
    EXPECT_EQ(hud->timervalue, 3);

    // Frames go on at time scale 0, but game time doesn't advance. The clock counts game time and
    // must not catch up on the three seconds.
    engine::Time::setTimeScale(0);
    seconds(3.0f);
    EXPECT_EQ(text("n35"), "00:03");
    // The scale is static state that outlives the test body, so it isn't left at 0.
    engine::Time::setTimeScale(1);
}

TEST_F(HudTest, StartsWithLevelOneEmptyCountersAndNoBossBar) {
    EXPECT_EQ(text("n24"), "Lv.1");
    EXPECT_EQ(text("n30/n38"), "0");
    EXPECT_EQ(text("n29/n33"), "0");
    EXPECT_FALSE(at("bosshpgroup").visible());
    EXPECT_EQ(hud->playerhpbar->max(), 1000);
}

TEST_F(HudTest, CountersLevelAndBossBarFollowTheirEvents) {
    // Sent and read with no frame between, so the listeners have to write the texts inside
    // SendMessage.
    EventUtil::SendMessage(EventNamePath::DefeteNumUpate, 42);
    EventUtil::SendMessage(EventNamePath::GetGoldUpdate, 1250);
    EXPECT_EQ(text("n30/n38"), "42");
    EXPECT_EQ(text("n29/n33"), "1250");

    // The level isn't part of the event: 30 is the new maximum of the experience bar, and the 4 in
    // the label comes from the game object. Lv is therefore set before the event is sent.
    game->Lv(4);
    EventUtil::SendMessage(EventNamePath::LevelUpUIUpdate, 30);
    EventUtil::SendMessage(EventNamePath::PlayerExpUIUpdate, 12);
    EXPECT_EQ(text("n24"), "Lv.4");
    EXPECT_EQ(hud->expbar->max(), 30);
    EXPECT_EQ(hud->expbar->value(), 12);

    // One event does two things here: it shows the hidden bar group and sets the maximum.
    // BossHpChange afterwards moves only the value.
    EventUtil::SendMessage(EventNamePath::InitBossHpBar, 5000);
    EXPECT_TRUE(at("bosshpgroup").visible());
    EXPECT_TRUE(at("n26").internalVisible());
    EXPECT_EQ(hud->BossHpbar->max(), 5000);
    EventUtil::SendMessage(EventNamePath::BossHpChange, 3200);
    EXPECT_EQ(hud->BossHpbar->value(), 3200);

    EventUtil::SendMessage(EventNamePath::UpdateUIHpBarMax, 1200);
    EXPECT_EQ(hud->playerhpbar->max(), 1200);
}

TEST_F(HudTest, TheBossArrivesWithABannerItsNameOverTheBarAndAPointerWhileOutOfView) {
    // The expected name is read from the enemy table, so a renamed boss doesn't break the test.
    const std::string name = EnemyConfig::getInstance().GetData("3001").Name;
    // scenewidth is the distance from the middle of the view to its side edge, so the boss starts
    // 6 units out of sight on the right.
    engine::GameObject* boss = game->spawner.spawnEnemyAt("3001", {game->scenewidth + 6, 0});
    // Without speed the boss stays where the test puts it; a step of its own would change the
    // pointer's angle, which is checked to 0.01 degrees.
    boss->getComponent<EnemyBase>()->nowspeed = 0;
    frames(1);
    EXPECT_TRUE(at("bossbanner").visible());
    EXPECT_EQ(text("bossbanner/name"), name);
    EXPECT_EQ(text("bossname"), name);
    EXPECT_TRUE(at("bossname").internalVisible());
    EXPECT_TRUE(at("bosstip").visible());
    EXPECT_NEAR(at("bosstip/n55").rotation(), 90, 0.01f);  // level to the right
    // At the edge on the boss's side, inside the view.
    EXPECT_GT(at("bosstip").x(), view().width() * 0.8f);
    EXPECT_LT(at("bosstip").x() + at("bosstip").width(), view().width());
    // Inside the view the pointer has nothing to say and hides on the next frame, though the boss
    // is still alive.
    boss->transform().setPosition({1, 0, 0});
    frames(1);
    EXPECT_FALSE(at("bosstip").visible());
    seconds(3);
    EXPECT_FALSE(at("bossbanner").visible());  // the banner goes, the bar stays
    EXPECT_TRUE(at("bosshpgroup").visible());
    // Straight below the view: the arrow turns to 180. The UI's y grows downwards, so a pointer at
    // the lower edge has a large y.
    boss->transform().setPosition({0, -game->sceneheight - 4, 0});
    frames(1);
    EXPECT_NEAR(at("bosstip/n55").rotation(), 180, 0.01f);
    EXPECT_GT(at("bosstip").y(), view().height() * 0.7f);
    EXPECT_LT(at("bosstip").y() + at("bosstip").height(), view().height());
    // Destroying the boss while it is out of view is the case that matters: the pointer was
    // showing and has to go with it. Two frames leave time for the destruction and for the HUD's
    // next update.
    engine::GameObject::Destroy(boss);
    frames(2);
    EXPECT_FALSE(at("bosstip").visible());
}

// Puts an object of its own in the place of the game's hurt warning, so that each restart of the
// animation can be counted.
class HurtWarningTest : public HudTest {
protected:
    HurtWarningTest() {
        warning = engine::GameObject::Create("hpwarning");
        counter = warning->addComponent<ActivationCounter>();
        game->hpwarning = warning;
        // Activations caused by creating the object or adding the counter don't belong to the
        // tests, so counting starts from here.
        counter->count = 0;
    }
    void hp(int value) { EventUtil::SendMessage(EventNamePath::PlayerHpChange, value); }

    engine::GameObject* warning = nullptr;
    ActivationCounter* counter = nullptr;
};

TEST_F(HurtWarningTest, PlaysAtMostOncePerThreeSecondsOfGameTime) {
    // The HUD tells a hit from healing by comparing the new value with the one in the bar, so the
    // bar needs a known value first. 900 is below 1000 and counts as a hit.
    hud->playerhpbar->setValue(1000);
    hp(900);
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(hud->playerhpbar->value(), 900);
    seconds(1.0f);
    // One second after the first warning this hit is inside the delay and plays nothing.
    hp(800);
    EXPECT_EQ(counter->count, 1);
    // The swallowed hit doesn't restart the delay: only 2.5 s have passed since it, yet the next
    // one plays because 3.5 s have passed since the last warning shown.
    seconds(2.5f);  // 3.5 s after the first hit
    hp(700);
    EXPECT_EQ(counter->count, 2);
    EXPECT_TRUE(warning->activeSelf());  // the HUD never hides it
}

TEST_F(HurtWarningTest, EqualHpCountsAsAHitRisingHpNever) {
    // From 500 to 600 is a rise: the bar follows but no warning plays. The rise starts no delay
    // either, or the equal value sent right after it would be swallowed.
    hud->playerhpbar->setValue(500);
    hp(600);
    EXPECT_EQ(counter->count, 0);
    EXPECT_EQ(hud->playerhpbar->value(), 600);
    hp(600);
    EXPECT_EQ(counter->count, 1);
}

TEST_F(HurtWarningTest, TheDelayStandsStillWhilePaused) {
    hud->playerhpbar->setValue(1000);
    hp(900);
    // Four seconds pass at time scale 0, more than the whole delay, yet the next hit is still
    // swallowed because the delay is measured in game time.
    engine::Time::setTimeScale(0);
    seconds(4.0f);
    hp(800);
    EXPECT_EQ(counter->count, 1);
    engine::Time::setTimeScale(1);
    // With time running again, 3.1 s of game time take the delay past its three seconds.
    seconds(3.1f);
    hp(700);
    EXPECT_EQ(counter->count, 2);
}

class WeaponSlotTest : public HudTest {
protected:
    WeaponSlotTest() {
        seconds(0.5f);  // the starting weapon "305" arrives in slot 0
        // The pointer is null if the weapon hasn't arrived by now, so the tests that use it assert
        // it first.
        weapon = control->GetNowWeapon().find("305");
    }
    ui::GComponent& slot(int i) const { return *hud->WeaponUIlist[i]; }
    // The event carries only the slot and the flag. Accessories and parts are read from the weapon
    // itself, so they have to be changed before this call.
    static void update(int index, bool complete) {
        EventUtil::SendMessage(EventNamePath::WeaponUpdateToUI, WeaponSlotUpdate{index, complete});
    }
    // Makes the weapon complete in the sense the HUD checks: six accessories and both full flags
    // set. The parts are the caller's choice and decide the badge; they aren't counted here, so
    // two of them still give a weapon marked as full.
    void completeWith(std::vector<WeaponPartAttribute> attributes) {
        weapon->peijianlist.assign(6, Peijian::power);
        weapon->weaponParts.clear();
        for (WeaponPartAttribute a : attributes) weapon->weaponParts.push_back({a, 5001});
        weapon->ispeijianfull = true;
        weapon->isblessingfull = true;
    }

    Weapon* weapon = nullptr;
};

TEST_F(WeaponSlotTest, TheFirstWeaponSetsOnlyTheIconOfSlotZero) {
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(slot(0).GetChild("n18")->icon(), "ui://Assembly/305");
    // The six accessory loaders stay empty: an arriving weapon brings its own icon and nothing
    // else.
    for (const char* loader : {"n19", "n20", "n21", "n22", "n23", "n24"})
        EXPECT_EQ(slot(0).GetChild(loader)->icon(), "") << loader;
    for (int i = 1; i < 4; ++i) EXPECT_EQ(slot(i).GetChild("n18")->icon(), "") << i;
}

TEST_F(WeaponSlotTest, AccessoriesFillTheirLoadersInOrderAndClearTheRest) {
    ASSERT_NE(weapon, nullptr);
    // A first update with three accessories fills n19 to n21. The second has only two, which shows
    // that n21 is emptied again and doesn't keep the old icon.
    weapon->peijianlist = {Peijian::power, Peijian::power, Peijian::repel};
    update(0, false);
    weapon->peijianlist = {Peijian::range, Peijian::repel};
    weapon->weaponParts = {{WeaponPartAttribute::fire, 5004}};
    update(0, false);
    EXPECT_EQ(slot(0).GetChild("n19")->icon(), "ui://Assembly/1002");
    EXPECT_EQ(slot(0).GetChild("n20")->icon(), "ui://Assembly/1007");
    for (const char* loader : {"n21", "n22", "n23", "n24"})
        EXPECT_EQ(slot(0).GetChild(loader)->icon(), "") << loader;
    // The number of the element is shown twice, as text and as the end of the icon's name: fire is
    // 3, hence "3" and attr_3.
    EXPECT_EQ(slot(0).GetChild("n27")->text(), "3");
    EXPECT_EQ(slot(0).GetChild("m27")->icon(), "ui://Assembly/attr_3");
    EXPECT_EQ(slot(0).GetChild("n25")->text(), "");  // missing parts keep their text
}

TEST_F(WeaponSlotTest, ACompleteWeaponShowsItsPageAndTheBadgeOfItsParts) {
    ASSERT_NE(weapon, nullptr);
    using A = WeaponPartAttribute;
    struct Case {
        std::vector<A> parts;
        bool flag;
        int slotPage;
        int badgePage;
    };
    // Three equal parts give the page of their element, 2 for water and 4 for soil, and one
    // differing part gives the mixed page 5. In the last case the weapon is complete but the flag
    // is off, so both pages stay where they were.
    for (const Case& c : {Case{{A::water, A::water, A::water}, true, 1, 2},
                          Case{{A::water, A::water, A::fire}, true, 1, 5},
                          Case{{A::soil, A::soil, A::soil}, true, 1, 4},
                          Case{{A::water, A::water, A::water}, false, 0, 0}}) {
        ui::Controller* page = slot(0).GetController("c1");
        ui::Controller* badge = slot(0).GetChild("n14")->asCom()->GetController("c1");
        // The cases share one slot and its pages persist. Without this reset the last case would
        // find page 1 and badge 4 left over from the soil case.
        page->setSelectedIndex(0);
        badge->setSelectedIndex(0);
        completeWith(c.parts);
        update(0, c.flag);
        EXPECT_EQ(page->selectedIndex(), c.slotPage);
        EXPECT_EQ(badge->selectedIndex(), c.badgePage);
        // The text of the third part is written in each case, with or without the flag.
        EXPECT_EQ(slot(0).GetChild("n28")->text(), std::to_string(static_cast<int>(c.parts[2])));
    }
}

TEST_F(WeaponSlotTest, AnIncompleteWeaponKeepsItsPageEvenWithTheFlag) {
    ASSERT_NE(weapon, nullptr);
    completeWith({WeaponPartAttribute::gold, WeaponPartAttribute::gold});
    // One of the two full flags is enough to hold the page back, even though the event says
    // complete.
    weapon->isblessingfull = false;
    update(0, true);
    EXPECT_EQ(slot(0).GetController("c1")->selectedIndex(), 0);
}

TEST_F(WeaponSlotTest, ASlotBeyondTheOwnedWeaponsIsAnError) {
    // Only slot 0 has a weapon, so 1 is the first index out of range and -1 lies just before the
    // range. Both must throw and not read past the list.
    EXPECT_THROW(hud->GetWeaponUpdateUI(1), engine::Error);
    EXPECT_THROW(hud->GetWeaponUpdateUI(-1), engine::Error);
}

TEST(FightViewArrow, PointsFromThePlayerTowardsTheBox) {
    struct Case {
        engine::Vec3 box;
        float degrees;
    };
    // Zero degrees points up and the angle grows clockwise, from just above -180 to 180: a box to
    // the right gives 90, one to the lower left -135. A box exactly on the player has no direction
    // and gives 0.
    for (Case c :
         {Case{{0, 8, 0}, 0}, Case{{0, -8, 0}, 180}, Case{{-8, 0, 0}, -90}, Case{{8, 0, 0}, 90},
          Case{{8, 8, 0}, 45}, Case{{-8, -8, 0}, -135}, Case{{0, 0, 0}, 0}})
        EXPECT_NEAR(FightView::arrowAngle({0, 0, 0}, c.box), c.degrees, 0.01f)
            << c.box.x << "," << c.box.y;
}

class TreasureTipTest : public HudTest {
protected:
    TreasureTipTest() {
        frames(1);
        box = engine::GameObject::Create("TreasureBox");
    }
    // Entry 0 exists only between the drop event and the pick-up event for the box; call this in
    // between.
    ui::GComponent& tip() const { return *hud->TreasureBoxTipsDic.at(0).tip; }
    // Sets the box by its offset from the player, because the tip's distance and direction are
    // measured from there. The tip is worked out anew per frame, so one frame runs before the
    // caller looks.
    void place(float x, float y) {
        engine::Vec3 p = player->transform().position();
        box->transform().setPosition({p.x + x, p.y + y, 0});
        frames(1);
    }

    engine::GameObject* box = nullptr;
};

TEST_F(TreasureTipTest, HiddenWhileTheBoxIsInViewAndPointingToItOtherwise) {
    // The box is still in view when it is announced, so the tip is created hidden, at its starting
    // place.
    EventUtil::SendMessage(EventNamePath::TreasureBoxDropAddTipsList, engine::ObjectRef(box));
    ASSERT_EQ(hud->TreasureBoxTipsDic.size(), 1u);
    EXPECT_FALSE(tip().visible());
    EXPECT_EQ(tip().x(), 1065);
    EXPECT_EQ(tip().y(), 464);

    const float w = game->scenewidth;
    const float h = game->sceneheight;
    place(w, 0);  // exactly on the edge counts as in view
    EXPECT_FALSE(tip().visible());
    place(0, -h);
    EXPECT_FALSE(tip().visible());

    struct Case {
        float x, y, degrees;
    };
    // Five units past each of the four edges in turn, so that the arrow is checked in its four
    // main directions.
    for (Case c :
         {Case{0, h + 5, 0}, Case{0, -h - 5, 180}, Case{-w - 5, 0, -90}, Case{w + 5, 0, 90}}) {
        place(c.x, c.y);
        EXPECT_TRUE(tip().visible()) << c.x << "," << c.y;
        EXPECT_NEAR(tip().GetChild("n55")->rotation(), c.degrees, 0.01f) << c.x << "," << c.y;
    }
    // The distance is cut to whole metres, not rounded: if h were 10, the 15.7 units would show as
    // "15m".
    place(0, h + 5.7f);
    EXPECT_EQ(tip().GetChild("n53")->text(), std::to_string(static_cast<int>(h + 5.7f)) + "m");
}

TEST_F(TreasureTipTest, APickedUpBoxLeavesItsTipAsItWas) {
    EventUtil::SendMessage(EventNamePath::TreasureBoxDropAddTipsList, engine::ObjectRef(box));
    place(0, game->sceneheight + 3);
    // This reference keeps the tip alive after the HUD has dropped its entry, so its state can
    // still be read.
    ui::Ref<ui::GComponent> kept = hud->TreasureBoxTipsDic.at(0).tip;
    EventUtil::SendMessage(EventNamePath::PickUpTreasureBoxUpdate, engine::ObjectRef(box));
    EXPECT_TRUE(hud->TreasureBoxTipsDic.empty());
    // Back in view the box would hide a tip that is still followed. This one stays visible, which
    // shows that the pick-up ended the updates.
    place(0, 0);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->visible());
}

// Damage numbers: what the enemies send, [damage, position, the enemy, over time].
class DamageNumberTest : public HudTest {
protected:
    // Without an enemy the hits can't be merged, so the short form gives one number per call.
    void hit(int damage, engine::Vec3 at, const engine::GameObject* enemy = nullptr,
             bool overTime = false) {
        EventUtil::SendMessage(EventNamePath::EnemyHurtDamageTextShow,
                               EnemyHit{damage, at, enemy, overTime});
    }
    const DamageNumbers& numbers() const { return *hud->damageNumbers(); }
    // The index is a place in the pool, not an age: a place whose number has faded is taken again
    // by a later hit.
    const DamageNumbers::Number& number(std::size_t i) const { return numbers().numbers().at(i); }
    std::string shown(std::size_t i) const { return number(i).com->GetChild("n37")->text(); }
    int kind(std::size_t i) const { return number(i).com->GetController("kind")->selectedIndex(); }
    engine::GameObject* enemy(const std::string& name) { return engine::GameObject::Create(name); }
    // The world point that shows at the centre of a child of the HUD.
    engine::Vec3 under(const std::string& path) {
        // Goes from world to HUD in reverse: the child's centre to root units, those to pixels,
        // and the pixel through the camera to a world point.
        ui::GObject& o = at(path);
        engine::Vec2 centre = o.LocalToRoot({o.width() / 2, o.height() / 2});
        return camera->getComponent<engine::Camera>()->screenToWorldPoint(
            root.pixelTransform().apply(centre));
    }
};

TEST_F(DamageNumberTest, NumbersLieUnderThePanelsAndAreReusedOnceTheirFadeEnds) {
    ui::GComponent& layer = *at("damagelayer").asCom();
    EXPECT_EQ(view().GetChildIndex(&layer), 0);  // under every panel of the HUD
    hit(10, {1, 1, 0});
    hit(20, {-1, 2, 0});
    hit(30, {0, -2, 0});
    ASSERT_EQ(numbers().numbers().size(), 3u);
    EXPECT_EQ(layer.numChildren(), 3);
    EXPECT_EQ(shown(2), "30");
    EXPECT_EQ(layer.GetChildIndex(number(2).com.get()), 2);  // the newest on top of the others
    EXPECT_EQ(numbers().showingCount(), 3);

    seconds(2.0f);  // 1 s growing, 0.8 s fading
    EXPECT_EQ(numbers().idle(), 3u);
    EXPECT_EQ(numbers().showingCount(), 0);
    EXPECT_FALSE(number(2).com->visible());

    // Two of the three idle numbers are taken again, from the front, so nothing is added to the
    // pool or the layer and one stays idle.
    hit(7, {2, 0, 0});
    hit(8, {-2, 0, 0});
    EXPECT_EQ(numbers().numbers().size(), 3u);
    EXPECT_EQ(layer.numChildren(), 3);
    EXPECT_EQ(numbers().idle(), 1u);
    EXPECT_TRUE(number(0).com->visible());
    EXPECT_EQ(shown(0), "7");
    // The fade left this number transparent; reuse has to bring its alpha back to 1.
    EXPECT_FLOAT_EQ(number(0).com->alpha(), 1);
}

TEST_F(DamageNumberTest, OneEnemysHitsAddUpWithinTheWindowAndBleedingApart) {
    engine::GameObject* a = enemy("a");
    engine::GameObject* b = enemy("b");
    float window = numbers().settings().mergeSeconds;
    hit(10, {1, 0, 0}, a);
    hit(5, {1.2f, 0, 0}, a);
    hit(4, {-1, 0, 0}, b);
    hit(3, {1, 0, 0}, a, true);  // a tick of bleeding
    hit(6, {0, 1, 0});           // a sender that names no enemy: never merged
    hit(6, {0, 1, 0});
    // Seven-part bookkeeping in short: enemy a's 10 and 5 merge to 15, b's 4 stands alone, a's
    // bleeding 3 stays apart from its hits, and the two nameless 6s remain two numbers. That makes
    // five.
    ASSERT_EQ(numbers().showingCount(), 5);
    EXPECT_EQ(shown(0), "15");
    EXPECT_EQ(shown(1), "4");
    EXPECT_EQ(shown(2), "3");
    EXPECT_EQ(shown(3), "6");
    EXPECT_EQ(shown(4), "6");
    // The first number is still on screen after the window, so the 2 really could be added to it.
    // It must open a sixth number and leave the 15 alone.
    seconds(window + 0.05f);
    hit(2, {1, 0, 0}, a);  // after the window: a number of its own
    EXPECT_EQ(numbers().showingCount(), 6);
    EXPECT_EQ(shown(0), "15");
    EXPECT_EQ(shown(5), "2");
}

TEST_F(DamageNumberTest, EachKindHasItsPageAndSize) {
    // These hits name no enemy, so they don't merge and take the places 0 to 19. The next two get
    // 20 and 21, which holds only while the cap is at least 22.
    for (int i = 0; i < 20; ++i) hit(10, {0, 0, 0});  // the battle's run of hits: 10
    hit(10 * 3, {1, 0, 0});                           // well above it
    hit(8, {-1, 0, 0}, nullptr, true);
    const std::size_t big = 20, overTime = 21;
    EXPECT_EQ(kind(0), 0);
    EXPECT_EQ(kind(big), 1);
    EXPECT_EQ(kind(overTime), 2);
    auto colour = [&](std::size_t i) { return number(i).com->GetChild("n37")->colorValue(); };
    EXPECT_NE(colour(0), colour(big));
    EXPECT_NE(colour(0), colour(overTime));
    // Readable from the hit on, the smallest kind too: 20 px or more at the design size.
    for (std::size_t i : {std::size_t{0}, big, overTime}) {
        ui::GComponent* c = number(i).com.get();
        // The size on screen is the font size times the scale, and it is checked before any frame
        // has let the number grow.
        EXPECT_GE(c->GetChild("n37")->asTextField()->fontSize() * c->scaleX(), 20) << i;
    }
    seconds(1.0f);  // grown
    const auto& s = numbers().settings();
    // The settings list the scales in the order of the kind pages: 0 for a plain hit, 1 for a big
    // one, 2 for damage over time.
    EXPECT_NEAR(number(0).com->scaleX(), s.scale[0], 1e-3);
    EXPECT_NEAR(number(big).com->scaleX(), s.scale[1], 1e-3);
    EXPECT_NEAR(number(overTime).com->scaleX(), s.scale[2], 1e-3);
    EXPECT_LT(s.scale[2], s.scale[0]);
    EXPECT_GT(s.scale[1], s.scale[0]);
}

TEST_F(DamageNumberTest, NoMoreThanTheCapShowAndTheOldestGoFirst) {
    int cap = numbers().settings().cap;
    std::vector<engine::GameObject*> crowd;
    // An enemy of its own per hit prevents merging, the damage 100 + i makes each number
    // recognisable, and a frame between the hits gives them different ages.
    for (int i = 0; i < cap + 5; ++i) {
        crowd.push_back(enemy("e" + std::to_string(i)));
        hit(100 + i, {static_cast<float>(i % 9) - 4, 0, 0}, crowd.back());
        frames(1);
    }
    EXPECT_EQ(numbers().showingCount(), cap);
    EXPECT_EQ(static_cast<int>(numbers().numbers().size()), cap);
    std::set<std::string> texts;
    for (const auto& n : numbers().numbers())
        if (n.showing) texts.insert(n.com->GetChild("n37")->text());
    // With five hits more than the cap, the texts 100 to 104 have been pushed out and the ones
    // from 105 on are all there.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(texts.count(std::to_string(100 + i))) << i;
    for (int i = 5; i < cap + 5; ++i) EXPECT_TRUE(texts.count(std::to_string(100 + i))) << i;
}

TEST_F(DamageNumberTest, ANumberOverAPanelOfTheHudIsNotShown) {
    for (const char* panel : {"n4", "n20", "n30", "n35", "n44"}) {
        SCOPED_TRACE(panel);
        hit(9, under(panel));
        // No frame runs between the hit and this check, so the number is tested against the panels
        // as soon as it is made.
        EXPECT_FALSE(numbers().numbers().back().com->visible());
    }
    // The counterpart: a point with no panel over it does show its number, so the checks above
    // don't pass merely because numbers are hidden everywhere.
    hit(9, {0, 0, 0});
    EXPECT_TRUE(numbers().numbers().back().com->visible());
    // The boss bar is a panel only while it shows.
    engine::Vec3 bar = under("n26");
    hit(9, bar);
    EXPECT_TRUE(numbers().numbers().back().com->visible());
    EventUtil::SendMessage(EventNamePath::InitBossHpBar, 500);
    frames(2);  // the number follows its point and finds the bar over it
    EXPECT_FALSE(numbers().numbers().back().com->visible());
}

TEST_F(DamageNumberTest, ADamageNumberStaysOverItsWorldPointWhileTheCameraMoves) {
    hit(5, {0, 0, 0});
    ui::GComponent& n = *number(0).com;
    engine::Vec2 before = n.xy();
    engine::Vec3 c = camera->transform().position();
    // Only the camera's x changes, so the number must shift sideways while its height stays within
    // half a unit.
    camera->transform().setPosition({c.x + 1, c.y, c.z});
    seconds(0.1f);
    EXPECT_LT(n.x(), before.x - 10);  // the camera went right, the point moved left
    EXPECT_NEAR(n.y(), before.y, 0.5f);
}

TEST_F(HudTest, ThePauseButtonStopsTimeAndAsksForTheSettings) {
    frames(1);
    EXPECT_EQ(ui::UIDriver::click(root, at("n44")), std::nullopt);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_NE(UIManager::getInstance().getUI("SettingView"), nullptr);
    engine::Time::setTimeScale(1);
}

TEST_F(HudTest, ClosingTheHudRemovesItsListeners) {
    EXPECT_TRUE(EventUtil::HasListener(EventNamePath::DefeteNumUpate));
    UIManager::getInstance().closeUI("FightView");
    // The HUD's object is gone only after a frame, and its listeners are checked after that.
    frames(1);
    EXPECT_FALSE(EventUtil::HasListener(EventNamePath::DefeteNumUpate));
    EXPECT_FALSE(EventUtil::HasListener(EventNamePath::EnemyHurtDamageTextShow));
    EXPECT_EQ(FightView::Instance(), nullptr);
    // With the listeners removed this finds no one; a listener left behind would run on a
    // destroyed HUD.
    EventUtil::SendMessage(EventNamePath::PlayerHpChange, 10);  // nobody to reach
}

}  // namespace

namespace {

// A HUD whose view could not be made (here: no UI root) hears its events until its object goes:
// they find nothing to show and do nothing.
class HudWithoutView : public testsupport::EngineTest {};

TEST_F(HudWithoutView, EventsBeforeItsObjectGoesAreIgnored) {
    // Capturing starts before the HUD is created, so that a message logged during its set-up is
    // caught too.
    testsupport::LogCapture log;
    auto* hud = engine::GameObject::Create("FightView")->addComponent<FightView>();
    EXPECT_FALSE(hud->uiinitover);
    EventUtil::SendMessage(EventNamePath::PlayerHpChange, 900);
    EventUtil::SendMessage(EventNamePath::DefeteNumUpate, 3);
    EventUtil::SendMessage(EventNamePath::InitBossHpBar, 500);
    EventUtil::SendMessage(EventNamePath::WeaponGetToUI, 0);
    // The HUD's own updates have to cope without a view as well, not just its event handlers.
    frames(2);
    EXPECT_TRUE(log.contains("no UI root"));
}

}  // namespace
