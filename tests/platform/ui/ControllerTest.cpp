/*
 * Checks that selecting a controller's page drives the text, position, colour, alpha and
 * visibility of a component's children, and that a group steers its members in a similar way. Each
 * test shows a fixture component, looks up controllers and children by name, changes a page or a
 * group, then reads the results straight back without running a frame. An object's own flag,
 * visible(), is asserted apart from internalVisible(), which also reflects what the page or group
 * decides.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/base/Error.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GGroup.h"
#include "platform/ui/GLoader.h"
#include "platform/ui/GTextField.h"

using namespace ui;
using uitest::contains;
using uitest::errorOf;
using uitest::UiTest;

TEST_F(UiTest, PageChangeAppliesTheGearsOfEveryChild) {
    auto* view = show("Window");
    Controller* c1 = view->GetController("c1");
    auto* title = view->GetChild("title")->asTextField();
    GObject* badge = view->GetChild("badge");
    GObject* icon = view->GetChild("icon");

    EXPECT_EQ(title->text(), "Level up");
    EXPECT_EQ(title->xy(), (Vec2{100, 20}));
    EXPECT_EQ(title->color(), (Color{1, 1, 1, 1}));
    EXPECT_FALSE(badge->internalVisible());
    EXPECT_TRUE(badge->visible());  // the object's own flag is untouched by the page
    EXPECT_FLOAT_EQ(icon->alpha(), 1);

    c1->setSelectedPage("treasure");
    EXPECT_EQ(c1->selectedIndex(), 1);
    EXPECT_EQ(title->text(), "Treasure");
    EXPECT_EQ(title->xy(), (Vec2{400, 20}));
    EXPECT_EQ(title->color(), (Color{1, 0.76f, 0.2f, 1}));  // the package colour "accent" = gold
    EXPECT_TRUE(badge->internalVisible());
    EXPECT_FLOAT_EQ(icon->alpha(), 0.5f);

    // Going back by index must undo everything page 1 applied, so no value may stick from the page
    // that was left.
    c1->setSelectedIndex(0);
    EXPECT_EQ(title->text(), "Level up");
    EXPECT_EQ(title->xy(), (Vec2{100, 20}));
    EXPECT_FALSE(badge->internalVisible());
    EXPECT_FLOAT_EQ(icon->alpha(), 1);
}

TEST_F(UiTest, WhatCodeSetsIsKeptForThePageShownThen) {
    auto* view = show("Window");
    Controller* c1 = view->GetController("c1");
    GObject* title = view->GetChild("title");

    title->setText("Custom");  // on page 0, which has no text of its own
    c1->setSelectedIndex(1);
    EXPECT_EQ(title->text(), "Treasure");
    // Replaces the package's "Treasure" for page 1 only; page 0 must still come back as "Custom".
    title->setText("Chest");
    c1->setSelectedIndex(0);
    EXPECT_EQ(title->text(), "Custom");
    c1->setSelectedIndex(1);
    EXPECT_EQ(title->text(), "Chest");
}

TEST_F(UiTest, OnChangedFiresOncePerRealChange) {
    auto* view = show("Window");
    Controller* c1 = view->GetController("c1");
    int changes = 0;
    c1->onChanged.Add([&] { ++changes; });

    c1->setSelectedIndex(0);
    EXPECT_EQ(changes, 0);
    c1->setSelectedIndex(1);
    // "treasure" is page 1, which is already selected, so the count stays at 1 and previousIndex()
    // stays 0 instead of becoming 1.
    c1->setSelectedPage("treasure");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(c1->previousIndex(), 0);
    EXPECT_EQ(c1->selectedPage(), "treasure");

    // Valid indices are 0 and 1. A refused selection throws and leaves the current page as it was,
    // by index or by name.
    EXPECT_TRUE(contains(errorOf([&] { c1->setSelectedIndex(2); }),
                         "controller 'c1' of 'Window' has no page 2 (2 pages)"));
    EXPECT_TRUE(contains(errorOf([&] { c1->setSelectedPage("boss"); }), "has no page 'boss'"));
    EXPECT_EQ(c1->selectedIndex(), 1);
}

TEST_F(UiTest, EmbeddedComponentsHaveControllersOfTheirOwn) {
    auto* view = show("Window");
    auto* first = view->GetChild("n19")->asCom();
    // This "n4" is a child of the window; the "n4" looked up below is a child inside the first
    // embedded component.
    auto* second = view->GetChild("n4")->asCom();
    EXPECT_EQ(first->xy(), (Vec2{100, 200}));
    EXPECT_EQ(first->size(), (Vec2{200, 120}));
    EXPECT_TRUE(first->GetChild("n3")->internalVisible());
    EXPECT_FALSE(first->GetChild("n4")->internalVisible());

    first->GetController("c1")->setSelectedIndex(1);
    EXPECT_FALSE(first->GetChild("n3")->internalVisible());
    EXPECT_TRUE(first->GetChild("n4")->internalVisible());
    EXPECT_TRUE(second->GetChild("n3")->internalVisible());
}

TEST_F(UiTest, GroupShowsHidesAndMovesItsMembers) {
    auto* view = show("Window");
    auto* group = view->GetChild("bossgroup")->asGroup();
    GObject* bar = view->GetChild("bossbar");
    GObject* label = view->GetChild("bossname");
    EXPECT_EQ(group->members().size(), 2u);
    EXPECT_EQ(group->xy(), (Vec2{400, 70}));
    EXPECT_FLOAT_EQ(group->width(), 500);

    group->setVisible(false);
    EXPECT_FALSE(bar->internalVisible());
    EXPECT_FALSE(label->internalVisible());
    EXPECT_TRUE(bar->visible());
    group->setVisible(true);
    EXPECT_TRUE(bar->internalVisible());

    // The group moves by (10, 10) and each member by the same offset: the bar from (400, 100) to
    // (410, 110), the label from (400, 70) to (410, 80).
    group->SetXY(410, 80);
    EXPECT_EQ(bar->xy(), (Vec2{410, 110}));
    EXPECT_EQ(label->xy(), (Vec2{410, 80}));

    bar->setX(300);  // a member moving changes the group's box, not the other members
    // The left edge is the smallest member x, here min(300, 410).
    EXPECT_FLOAT_EQ(group->x(), 300);
    EXPECT_FLOAT_EQ(label->x(), 410);

    EXPECT_THROW(group->setGroup(group), engine::Error);  // would hide itself without end
    EXPECT_TRUE(bar->internalVisible());
}
