/*
 * Checks which package files are accepted, which are refused and with what message, and what the
 * objects made from accepted ones look like. Mistakes are tested by reading JSON held in a string,
 * or by loading a package, and looking for a fragment of the resulting message. The remaining
 * tests write JSON and pictures below Resources/uipk in a temporary folder, add the package from
 * there, create a component and inspect it. So the files have to be written before the package is
 * added, and a package another one refers to may have to be loaded first. Transitions advance as
 * the test updates its own UI root.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/base/Error.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GLoader.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/GTextField.h"
#include "platform/ui/PackageReader.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIPackage.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

using namespace ui;
using uitest::contains;
using uitest::errorOf;

namespace {

// Packages (and their pictures) written by the test into a folder of its own, with a UI root.
// The folder comes first (a base), so that it exists before the engine is pointed at it.
class Authoring : private testsupport::TempFolder, public testsupport::EngineTest {
protected:
    // path() belongs to the TempFolder base, which is already constructed here because bases are
    // initialised in the order they are declared; swapping the two bases would read the path of an
    // unconstructed folder.
    Authoring() : EngineTest(path().string()) {}

    // Replaces an earlier file of the same name, which lets a test redefine a package. The stream
    // is a temporary, so the text is flushed and the file closed when the statement ends, before
    // anything loads it.
    void write(const std::string& name, const std::string& text) {
        auto dir = path() / "Resources" / "uipk";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / (name + ".json")) << text;
    }
    // Writes the same 10 by 20 SVG text whatever the extension, so an "a.png" made here is a
    // picture in name only. That is enough for tests that look at item names and paths.
    void picture(const std::string& package, const std::string& file) {
        auto dir = path() / "Resources" / "uipk" / package;
        std::filesystem::create_directories(dir);
        std::ofstream(dir / file)
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="20"/>)";
    }
    // Loads the package and then builds one component of it. The caller owns the result, which is
    // attached to no parent yet. Packages it refers to are not loaded here, so a test that needs
    // them adds them first.
    std::unique_ptr<GObject> make(const std::string& package, const std::string& component) {
        UIPackage::AddPackage("uipk/" + package);
        return UIPackage::CreateObject(package, component);
    }
    // Steps the root frame by frame at 60 frames a second. Adding 0.5 before the cast rounds to
    // the nearest count, so a product that lands just under a whole number does not lose a frame:
    // 0.6 s gives 36 steps.
    void uiSeconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i)
            root_.update(testsupport::kFrame, testsupport::kFrame);
    }

    GRoot root_;
};

// The component "Card" that the ref cases below embed.
const char* kCard = R"(
    "Card": {"type": "button", "look": "none", "size": [200, 300],
      "controllers": {"c1": ["weapon", "part"]},
      "children": [
        {"type": "component", "name": "n3", "children": [
          {"type": "text", "name": "n24", "text": "?"},
          {"type": "loader", "name": "n23", "size": [64, 64]}]},
        {"type": "graph", "name": "bg"}]},
    "Plain": {"children": [{"type": "text", "name": "t"}]},
    "Bar": {"type": "progress"})";

// The argument is pasted into the popup's children array, so it may hold several objects separated
// by commas. The only picture the package lists is "305", which is what makes "306" an unknown
// one.
std::string withCard(const std::string& ref) {
    return std::string(R"({"items": ["305"], "components": {)") + kCard +
           R"(, "Popup": {"children": [)" + ref + "]}}}";
}

}  // namespace

// Settings a ref gives that its component cannot take are mistakes, not silently dropped.
TEST(RefSettingsTest, SettingsTheComponentCannotTakeAreErrors) {
    struct Case {
        const char* ref;
        // A fragment that must occur in the error text. The first case also spells out the place
        // inside the file; the others check only the part about the member.
        const char* message;
    };
    const Case cases[] = {
        {R"({"type": "ref", "component": "Plain", "title": "x"})",
         "components/Popup/children/0: member 'title': 'Plain' is a component and has no title"},
        {R"({"type": "ref", "component": "Plain", "icon": "305"})",
         "member 'icon': 'Plain' is a component and has no icon"},
        {R"({"type": "ref", "component": "Card", "value": 3})",
         "member 'value': 'Card' is a button and has no value"},
        {R"({"type": "ref", "component": "Bar", "selected": true})",
         "member 'selected': 'Bar' is a progress and has no selected state"},
        {R"({"type": "ref", "component": "Card", "pages": {"c9": "part"}})",
         "member 'pages': 'Card' has no controller 'c9'"},
        {R"({"type": "ref", "component": "Card", "pages": {"c1": "reward"}})",
         "member 'pages': controller 'c1' has no page 'reward'"},
        {R"({"type": "ref", "component": "Card", "texts": {"n3/n25": "x"}})",
         "member 'texts': 'Card' has no child 'n3/n25'"},
        {R"({"type": "ref", "component": "Card", "texts": {"bg": "x"}})",
         "member 'texts': 'bg' is a graph and shows no text"},
        {R"({"type": "ref", "component": "Card", "icons": {"n3/n24": "305"}})",
         "member 'icons': 'n3/n24' is a text and shows no picture"},
        {R"({"type": "ref", "component": "Card", "icons": {"n3/n23": "306"}})",
         "member 'icons': the package has no picture '306'"},
        {R"({"type": "ref", "component": "Card", "titel": "x"})",
         "unknown member 'titel' for a ref"},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(contains(errorOf([&] { PackageReader::read(withCard(c.ref), "f.json", "f"); }),
                             c.message))
            << c.ref;
    // The counterpart of the errors above: a button takes a title and an icon, a progress bar a
    // value and a maximum, so the checks must not refuse these.
    for (const char* fine : {R"({"type": "ref", "component": "Card", "title": "x", "icon": "305"})",
                             R"({"type": "ref", "component": "Bar", "value": 5, "max": 10})"})
        EXPECT_NO_THROW(PackageReader::read(withCard(fine), "f.json", "f")) << fine;
}

// A popup's three weapon choices: one card component, each copy with its own page, name and icon.
TEST_F(Authoring, ARefChoosesPagesAndSetsItsChildrensTextsAndPictures) {
    picture("P", "305.svg");
    // The first ref picks its page by name, the second by index, so both spellings are covered.
    write("P", withCard(R"({"type": "ref", "name": "choice1", "component": "Card",
        "pages": {"c1": "part"}, "texts": {"n3/n24": "Frost orb"}, "icons": {"n3/n23": "305"}},
        {"type": "ref", "name": "choice2", "component": "Card", "pages": {"c1": 0}})"));
    auto popup = make("P", "Popup");
    auto* one = popup->asCom()->GetChild("choice1")->asCom();
    EXPECT_EQ(one->GetController("c1")->selectedPage(), "part");
    EXPECT_EQ(one->FindChildByPath("n3/n24")->text(), "Frost orb");
    // The short name "305" given in the ref comes out as a full URL that includes the package's
    // name. The cast is unchecked and relies on n23 being declared as a loader in the card.
    EXPECT_EQ(static_cast<GLoader*>(one->FindChildByPath("n3/n23"))->url(), "ui://P/305");
    auto* two = popup->asCom()->GetChild("choice2")->asCom();
    EXPECT_EQ(two->GetController("c1")->selectedIndex(), 0);
    // The second copy keeps the card's own text, which shows that the first ref's settings went to
    // its copy and not to the shared component.
    EXPECT_EQ(two->FindChildByPath("n3/n24")->text(), "?");
}

TEST_F(Authoring, TransitionsTargetNestedChildrenAndMoveByAmounts) {
    // The move takes one second from the start; the alpha step has no duration and happens at 0.5
    // s. Both reach their target by a path through n3, which is not a direct owner of the
    // transition.
    write("P", R"({"components": {"A": {
        "children": [{"type": "component", "name": "n3", "children": [
            {"type": "graph", "name": "g", "xy": [100, 50], "size": [10, 10], "alpha": 0.5}]}],
        "transitions": {"t0": [
            {"target": "n3/g", "prop": "xy", "duration": 1, "by": [30, -20], "ease": "linear"},
            {"target": "n3/g", "prop": "alpha", "time": 0.5, "by": 0.25}]}}}})");
    auto a = make("P", "A");
    // The root takes over ownership, so the object is looked up again below instead of being used
    // through the moved-from pointer.
    root_.AddChild(std::move(a));
    auto* com = root_.GetChild("A")->asCom();
    GObject* g = com->FindChildByPath("n3/g");
    com->GetTransition("t0")->Play();
    uiSeconds(0.5f);
    // Halfway along a linear move by 30 from 100 is 115. One frame moves it by 30 / 60 = 0.5, so
    // the tolerance of 0.6 allows for being a frame early or late.
    EXPECT_NEAR(g->x(), 115, 0.6f);
    // Brings the total to 1.1 s, past the end of the move, so the values below are exact: x 100 +
    // 30, y 50 - 20, alpha 0.5 + 0.25.
    uiSeconds(0.6f);
    EXPECT_FLOAT_EQ(g->x(), 130);
    EXPECT_FLOAT_EQ(g->y(), 30);
    EXPECT_FLOAT_EQ(g->alpha(), 0.75f);
    // Played again it moves on from where it is.
    com->GetTransition("t0")->Play();
    // Stopping with true jumps to the end values without any frame passing: the second run started
    // at 130, so x becomes 130 + 30 = 160.
    com->GetTransition("t0")->Stop(true);
    EXPECT_FLOAT_EQ(g->x(), 160);

    // Pairs of a transition item and a fragment of the error it must cause.
    const char* bad[][2] = {
        {R"({"target": "n3/nobody", "prop": "alpha", "to": 1})",
         "components/A/transitions/t0/0: member 'target': the component has no child 'n3/nobody'"},
        {R"({"target": "n3/", "prop": "alpha", "to": 1})", "is not a child's name or path"},
        {R"({"target": "r/t/x", "prop": "alpha", "to": 1})",  // through the embedded B
         "member 'target': the component has no child 'r/t/x'"},
        {R"({"target": "r/t", "prop": "controller", "controller": "c1", "value": 0})",
         "member 'target': 'r/t' is a text and has no controllers"},
        {R"({"prop": "visible", "by": 1})", "only xy, size, scale, alpha and rotation move by"},
        {R"({"prop": "xy", "by": [1, 1], "to": [2, 2]})",
         "members 'to' and 'by' exclude each other"},
    };
    for (auto& [item, message] : bad) {
        // Gives the items something to miss: n3 exists but is empty, and r embeds B with its text
        // t. Hence 'r/t' is found and fails only for having no controllers, while 'r/t/x' leads
        // past a text, which has no children.
        std::string text =
            R"({"components": {"B": {"children": [{"type": "text", "name": "t"}]},
            "A": {"children": [{"type": "component", "name": "n3"},
                               {"type": "ref", "name": "r", "component": "B"}],
            "transitions": {"t0": [)" +
            std::string(item) + "]}}}}";
        EXPECT_TRUE(contains(errorOf([&] { PackageReader::read(text, "f.json", "f"); }), message))
            << item;
    }
}

// Each package alone is fine until the other is loaded; then a missing target names the file
// and place of the reference, whichever package comes second.
TEST_F(Authoring, ReferencesIntoAnotherPackageAreCheckedWhenBothAreLoaded) {
    // Q is not loaded when P is added, so neither reference can be checked yet and adding P
    // succeeds.
    write("P", R"({"components": {"A": {"children": [
        {"type": "ref", "name": "r", "component": "ui://Q/Tips", "title": "hi"},
        {"type": "image", "name": "i", "src": "ui://Q/star"}]}}})");
    // Tips is a plain component here, so the title P gives it becomes a mistake once Q is known.
    write("Q", R"({"components": {"Tips": {}}})");
    write("R", R"({"items": ["star"], "components": {"Tips": {"type": "button"}}})");
    UIPackage::AddPackage("uipk/P");
    {
        // The fault is P's: it is reported under P's file, and Q, which is sound, is added.
        testsupport::LogCapture log;
        UIPackage::AddPackage("uipk/Q");
        EXPECT_TRUE(
            log.contains("Resources/uipk/P.json: components/A/children/0 'r': member "
                         "'title': 'Tips' is a component and has no title"));
        EXPECT_NE(UIPackage::GetByName("Q"), nullptr);
    }
    // Both are unloaded so that the next additions read the files afresh, with Q rewritten in
    // between.
    UIPackage::RemovePackage("P");
    UIPackage::RemovePackage("Q");

    // The other way round: Q first, then P.
    write("Q", R"({"components": {"Tips": {"type": "button"}}})");
    // Tips is now a button and accepts the title, so the first child of P passes and the error
    // comes from the second, the image whose picture Q does not list.
    UIPackage::AddPackage("uipk/Q");
    EXPECT_TRUE(contains(errorOf([] { UIPackage::AddPackage("uipk/P"); }),
                         "Resources/uipk/P.json: components/A/children/1 'i': member 'src': "
                         "package 'Q' has no picture 'star'"));
    // The package whose own addition fails is not left registered, unlike Q above, which stayed
    // loaded because the fault was not its own.
    EXPECT_EQ(UIPackage::GetByName("P"), nullptr);
}

TEST_F(Authoring, FullScreenShorthandSizesCentresAndFills) {
    write("P", R"({"components": {"Screen": {"fullScreen": true, "children": [
        {"type": "graph", "name": "bg", "fullScreen": true, "fill": "black"},
        {"type": "text", "name": "t", "xy": [10, 10], "text": "x"}]}}})");
    // The screen gives no size, so it takes the root's design size, with its pivot in the middle
    // serving as its anchor.
    auto screen = make("P", "Screen");
    EXPECT_FLOAT_EQ(screen->width(), root_.designSize().x);
    EXPECT_FLOAT_EQ(screen->height(), root_.designSize().y);
    EXPECT_FLOAT_EQ(screen->pivotX(), 0.5f);
    EXPECT_TRUE(screen->pivotAsAnchor());
    GObject* bg = screen->asCom()->GetChild("bg");
    EXPECT_FLOAT_EQ(bg->width(), screen->width());
    // The background must follow its parent's new size and still start at 0, although nothing but
    // the shorthand ties the two together.
    screen->SetSize(1600, 750);  // a wider phone
    EXPECT_FLOAT_EQ(bg->width(), 1600);
    EXPECT_FLOAT_EQ(bg->x(), 0);

    EXPECT_TRUE(contains(
        errorOf([] {
            PackageReader::read(R"({"components": {"A": {"fullScreen": true, "size": [5, 5]}}})",
                                "f.json", "f");
        }),
        "components/A: member 'size': a full-screen object is placed by the screen"));
}

// Styles are defined once, in Assembly or the package, and inherited.
TEST_F(Authoring, TextStylesAreInheritedFromAssemblyAndThePackage) {
    // Styles named after an object type, "button" here and "text" in P, act as defaults for that
    // type without being asked for by name.
    write("Assembly", R"({"styles": {
        "title": {"fontSize": 40, "color": "gold", "outline": 3, "align": "center"},
        "button": {"fontSize": 30}}})");
    // P's "title" changes only the colour and keeps the rest of Assembly's. "small" builds on that
    // merged style, so its centring comes from Assembly by way of P's "title".
    write("P", R"({"styles": {
        "title": {"color": "white"},
        "small": {"base": "title", "fontSize": 18},
        "text": {"fontSize": 20}},
      "components": {"A": {"children": [
        {"type": "text", "name": "plain", "text": "x"},
        {"type": "text", "name": "head", "text": "x", "style": "title"},
        {"type": "text", "name": "note", "text": "x", "style": "small", "outline": 0},
        {"type": "button", "name": "b", "title": "OK"}]}}})");
    // Has to come before P is made, since make() adds only the package it is given and P's styles
    // build on these.
    UIPackage::AddPackage("uipk/Assembly");
    auto a = make("P", "A");
    // The cast is unchecked, so this is for the text children only; the button is read through
    // titleStyle() below.
    auto style = [&](const char* child) {
        return static_cast<GTextField*>(a->asCom()->GetChild(child))->style();
    };
    EXPECT_FLOAT_EQ(style("plain").fontSize, 20);         // the package's default for texts
    EXPECT_FLOAT_EQ(style("head").fontSize, 40);          // Assembly's "title"...
    EXPECT_EQ(style("head").color, (Color{1, 1, 1, 1}));  // ...with the package's colour
    EXPECT_EQ(style("head").align, AlignH::Center);
    EXPECT_FLOAT_EQ(style("note").fontSize, 18);
    EXPECT_FLOAT_EQ(style("note").outline, 0);  // the object's own members win
    EXPECT_EQ(style("note").align, AlignH::Center);
    auto* b = static_cast<GButton*>(a->asCom()->GetChild("b"));
    EXPECT_FLOAT_EQ(b->titleStyle().fontSize, 30);     // Assembly's buttons
    EXPECT_EQ(b->titleStyle().align, AlignH::Center);  // the theme's, under it

    // The lambda copies text under its own name because a structured binding cannot be captured by
    // reference before C++20.
    for (auto [text, message] :
         {std::pair{R"({"components": {"A": {"children": [{"type": "text", "style": "huge"}]}}})",
                    "member 'style': no text style 'huge'"},
          std::pair{R"({"styles": {"a": {"base": "b"}}})",
                    "styles/a: member 'base': no text style 'b'"},
          std::pair{R"({"styles": {"a": {"fontsize": 3}}})",
                    "styles/a: unknown member 'fontsize'"}})
        EXPECT_TRUE(contains(
            errorOf([&, text = text] { PackageReader::read(text, "f.json", "f"); }), message))
            << text;
}

TEST_F(Authoring, EveryPictureOfTheFolderWithAStar) {
    picture("P", "b.svg");
    picture("P", "a.png");
    // Has the same SVG content as the other two, so it is left out because of its file name, not
    // because of what is in it.
    picture("P", "notes.txt");
    write("P", R"({"items": "*"})");
    UIPackage* p = UIPackage::AddPackage("uipk/P");
    ASSERT_NE(p->GetItem("a"), nullptr);
    EXPECT_EQ(p->GetItem("a")->assetPath, "Resources/uipk/P/a.png");
    EXPECT_NE(p->GetItem("b"), nullptr);
    EXPECT_EQ(p->GetItem("notes"), nullptr);

    // Listed pictures keep what they say; the star adds the rest.
    write("Q", R"({"items": [{"name": "b", "file": "a.png", "size": [5, 5]}, "*"]})");
    // Item "b" is declared with the file a.png although b.svg exists too. The star must neither
    // replace that entry with b.svg nor skip a.png because "b" already uses it.
    picture("Q", "a.png");
    picture("Q", "b.svg");
    UIPackage* q = UIPackage::AddPackage("uipk/Q");
    EXPECT_EQ(q->GetItem("b")->assetPath, "Resources/uipk/Q/a.png");
    EXPECT_NE(q->GetItem("a"), nullptr);

    // The space keeps the file name from serving as an item name, and the star reports this
    // instead of passing over the picture.
    picture("R", "bad name.svg");
    write("R", R"({"items": "*"})");
    EXPECT_TRUE(contains(errorOf([] { UIPackage::AddPackage("uipk/R"); }),
                         "the folder's picture 'bad name.svg' has no plain name"));
    write("S", R"({"items": "*"})");  // and no folder
    EXPECT_TRUE(contains(errorOf([] { UIPackage::AddPackage("uipk/S"); }),
                         "Resources/uipk/S.json: member 'items': \"*\" needs the folder "
                         "Resources/uipk/S/ on disk"));
}
