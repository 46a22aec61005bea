/*
 * Checks the driver that finds UI objects by path, clicks or taps them and dumps them as JSON. The
 * tests build views of the "Test" package under root_ and compare the driver's answers with the
 * objects themselves. Failures come back as values: find returns null and fills in a message,
 * click returns a message or nullopt when the click landed, and tap returns a bool. Several checks
 * depend on state set earlier in the same test, such as the selected page or the view added last.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GList.h"
#include "platform/ui/UIDriver.h"

using namespace ui;
using uitest::UiTest;

TEST_F(UiTest, PathsWalkChildNamesAndListPlaces) {
    auto* view = show("Window");
    EXPECT_EQ(UIDriver::find(*view, "n19/n24"), view->GetChild("n19")->asCom()->GetChild("n24"));
    // An empty path has no steps to walk, so it gives the starting view itself.
    EXPECT_EQ(UIDriver::find(*view, ""), view);

    auto* lists = show("Lists");
    // "#2" is a zero-based index, the same as GetChildAt(2).
    EXPECT_EQ(UIDriver::find(*lists, "plain/#2"), lists->GetChild("plain")->asCom()->GetChildAt(2));

    struct Case {
        const char* path;
        const char* error;
    };
    // A missing last step is reported with the whole path, while a step into something that has no
    // children names the object that stopped the walk.
    const Case cases[] = {
        {"n19/zzz", "no UI element 'n19/zzz'"},
        {"title/x", "'title' is not a component (no child 'x')"},
        {"plain/#9", "no UI element 'plain/#9'"},
        {"plain/#x", "no UI element 'plain/#x'"},
    };
    for (auto& c : cases) {
        std::string error;
        // Paths starting with 'p' belong to the list screen and the others to the window, so the
        // first letter picks the view to search.
        EXPECT_EQ(UIDriver::find(c.path[0] == 'p' ? *lists : *view, c.path, &error), nullptr);
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(UiTest, DriverClickSaysWhyAClickCannotLand) {
    auto* view = show("Window");
    int oks = 0;
    view->GetChild("ok")->onClick.Add([&] { ++oks; });
    EXPECT_EQ(UIDriver::click(root_, *view->GetChild("ok")), std::nullopt);
    EXPECT_EQ(oks, 1);

    struct Case {
        const char* child;
        const char* error;
    };
    const Case cases[] = {
        {"hidden", "'Window/hidden' is hidden"},
        {"locked", "'Window/locked' does not receive the click (it is not touchable)"},
        {"under", "'Window/under' does not receive the click: 'Window/cover' is on top"},
        {"badge", "'Window/badge' is hidden"},  // hidden by its page
    };
    // A click that lands returns nullopt, which becomes "clicked" here and so fails against the
    // expected message.
    for (auto& c : cases)
        EXPECT_EQ(UIDriver::click(root_, *view->GetChild(c.child)).value_or("clicked"), c.error);

    // The button itself stays touchable; the message has to name the parent that blocks it.
    view->setTouchable(false);
    EXPECT_EQ(UIDriver::click(root_, *view->GetChild("ok")).value_or("clicked"),
              "'Window/ok' does not receive the click (its parent 'Window' is not touchable)");
    auto* hud = show("Hud");
    auto* cover = show("Window");
    // The cover takes no touches itself, yet being modal it still stops them from reaching the Hud
    // added before it.
    cover->setModal(true);
    cover->setTouchable(false);
    EXPECT_EQ(UIDriver::click(root_, *hud->GetChild("pause")).value_or("clicked"),
              "'Hud/pause' does not receive the click: 'Window' is on top and takes every "
              "touch below it");
    // Never added to the root, so it has no path and the message quotes an empty one.
    auto loose = UIPackage::CreateObject("Test", "Toast");
    EXPECT_EQ(UIDriver::click(root_, *loose).value_or("clicked"), "'' is not on the UI");
}

TEST_F(UiTest, TapWorksInDesignCoordinates) {
    // With a design of 1334 by 750 the scale is 1080 / 750 = 1.44, which makes the root 2340 /
    // 1.44 = 1625 units wide. The centred window leaves about 145 units on each side, so the tap
    // at x = 10 below hits nothing.
    root_.setOutputSize(2340, 1080);
    auto* view = show("Window");
    int oks = 0;
    view->GetChild("ok")->onClick.Add([&] { ++oks; });
    EXPECT_TRUE(UIDriver::tap(root_, view->GetChild("ok")->LocalToRoot({10, 10})));
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(UIDriver::tap(root_, {10, 10}));  // the wider root's margin is empty
}

TEST_F(UiTest, DumpHasExactlyTheScriptMembers) {
    auto* view = show("Window");
    json::Value title = UIDriver::dump(*view->GetChild("title"), "LevelUpView/title");
    std::vector<std::string> keys;
    for (auto it = title.begin(); it != title.end(); ++it) keys.push_back(it.key());
    // Comparing vectors checks the order of the members as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"path", "type", "visible", "touchable", "x", "y",
                                              "width", "height", "text", "url", "value", "max",
                                              "controllers", "children"}));
    EXPECT_EQ(title["path"], "LevelUpView/title");
    EXPECT_EQ(title["type"], "text");
    EXPECT_EQ(title["x"], 100);
    EXPECT_EQ(title["y"], 20);
    EXPECT_EQ(title["text"], "Level up");
    // Members that do not apply to a type are present as null, so the set of keys stays the same.
    EXPECT_TRUE(title["url"].is_null());
    EXPECT_TRUE(title["value"].is_null());
    EXPECT_EQ(title["controllers"], json::Value::object());
    EXPECT_EQ(title["children"], json::Value::array());

    // Both changes prepare the table below: this page shows "badge", which the first page hides,
    // and the icon gives "auto" its url.
    view->GetController("c1")->setSelectedIndex(1);
    view->GetChild("auto")->setIcon("ui://Test/star");
    json::Value whole = UIDriver::dump(*view, "LevelUpView");
    EXPECT_EQ(whole["type"], "component");
    // Controllers are dumped as name and selected index, children as a list of names without
    // nested dumps.
    EXPECT_EQ(whole["controllers"], json::parse(R"({"c1": 1})", "expected"));
    EXPECT_EQ(whole["children"][0], "bg");
    EXPECT_EQ(whole["children"].size(), view->children().size());
    EXPECT_EQ(whole["width"], 1334);

    struct Case {
        const char* child;
        const char* json;
    };
    const Case cases[] = {
        {"bossbar", R"({"type": "progress", "value": 50, "max": 100, "text": null})"},
        {"icon", R"({"type": "loader", "url": "ui://Test/305", "x": 600, "y": 300})"},
        {"ok",
         R"({"type": "button", "text": "OK", "url": null, "visible": true, "touchable": true})"},
        {"auto", R"({"type": "button", "url": "ui://Test/star"})"},
        {"locked", R"({"touchable": false})"},
        {"badge", R"({"type": "image", "visible": true})"},
        {"bossgroup", R"({"type": "group", "width": 500})"},
    };
    for (auto& c : cases) {
        json::Value d = UIDriver::dump(*view->GetChild(c.child), c.child);
        json::Value want = json::parse(c.json, c.child);
        // Only the members a case lists are compared, so a null has to be written out to be
        // checked, as for the text of "bossbar".
        for (auto it = want.begin(); it != want.end(); ++it)
            EXPECT_EQ(d[it.key()], it.value()) << c.child << "." << it.key();
    }
    auto* lists = show("Lists");
    EXPECT_EQ(UIDriver::dump(*lists->GetChild("plain"), "p")["type"], "list");
}
