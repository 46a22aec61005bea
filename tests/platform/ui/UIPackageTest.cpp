/*
 * Covers UI packages from file to live object: adding and removing them, looking up items by URL,
 * and the errors for broken files and missing names. The `UiTest` cases use the "Test" package
 * that the fixture adds; the `PackageReaderTest` cases pass JSON text straight to the reader, and
 * the last test writes two packages to a temporary folder. Most failures are checked through
 * `errorOf` and `contains`, which look for a part of the message, so the place and the name in it
 * are part of what is tested.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/base/Error.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GLoader.h"
#include "platform/ui/GTextField.h"
#include "platform/ui/PackageReader.h"
#include "platform/ui/Transition.h"
#include "support/TempFolder.h"

using namespace ui;
using uitest::contains;
using uitest::errorOf;
using uitest::UiTest;

TEST_F(UiTest, AddingAPackageAgainReturnsTheOneAlreadyThere) {
    UIPackage* first = UIPackage::GetByName("Test");
    // An assertion, not an expectation: with a null `first`, the comparison below could pass
    // although no package was there.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(UIPackage::AddPackage("uipk/Test"), first);
}

TEST_F(UiTest, ObjectsOutliveTheirRemovedPackage) {
    // The window is built while the package is still registered and is held outside the root, so
    // it has to live through the removal on its own.
    auto window = UIPackage::CreateObject("Test", "Window");
    UIPackage::RemovePackage("Test");
    UIPackage::RemovePackage("Test");  // a second removal is harmless
    EXPECT_EQ(UIPackage::GetByName("Test"), nullptr);
    EXPECT_TRUE(contains(errorOf([] { UIPackage::CreateObject("Test", "Window"); }),
                         "UI package 'Test' is not added"));

    // The window joins the root after its package has gone. Its transition still has to play and
    // its icon still has to know its asset path, so neither may depend on finding the package by
    // name again.
    auto* view = root_.AddChild(std::move(window))->asCom();
    view->GetTransition("t0")->Play();
    uiSeconds(0.5f);
    EXPECT_FLOAT_EQ(view->scaleX(), 1.0f);
    EXPECT_EQ(view->GetChild("icon")->asLoader()->assetPath(), "Resources/uipk/Test/305.svg");
}

TEST_F(UiTest, PicturesResolveToAssetPathsAndSizes) {
    const PackageItem* star = UIPackage::GetItemByURL("ui://Test/star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->assetPath, "Resources/uipk/Test/star.svg");
    // Three sources of a picture's size are covered; the unequal width and height of this one
    // would reveal a swapped pair.
    EXPECT_EQ(UIPackage::GetItemSize(*star), (Vec2{64, 48}));  // width, height
    EXPECT_EQ(UIPackage::GetItemSize(*UIPackage::GetItemByURL("ui://Test/305")),
              (Vec2{80, 80}));  // viewBox
    EXPECT_EQ(UIPackage::GetItemSize(*UIPackage::GetItemByURL("ui://Test/wide")),
              (Vec2{200, 50}));  // declared

    EXPECT_EQ(UIPackage::GetItemURL("Test", "star"), "ui://Test/star");
    EXPECT_EQ(UIPackage::GetItemURL("Test", "Window"), "ui://Test/Window");
    // Failed lookups by URL or name give an empty string or null here, unlike `CreateObject`,
    // which throws. Callers of these functions have to test the result.
    EXPECT_EQ(UIPackage::GetItemURL("Test", "nothing"), "");
    EXPECT_EQ(UIPackage::GetItemByURL("ui://Test/nothing"), nullptr);
    EXPECT_EQ(UIPackage::GetItemByURL("ui://Other/star"), nullptr);
}

TEST_F(UiTest, LoaderFitsItsPictureAndShowsNothingWithoutAddress) {
    auto* icon = show("Window")->GetChild("icon")->asLoader();
    EXPECT_EQ(icon->url(), "ui://Test/305");
    render::Rect r = icon->contentRect();
    EXPECT_FLOAT_EQ(r.w, 80);
    EXPECT_FLOAT_EQ(r.h, 80);

    // The scale is the smaller of 80/200 and 80/50, which is 0.4, giving 80 x 20. The 60 units of
    // height left over are split evenly, so y is 30.
    icon->setUrl("ui://Test/wide");  // 200 x 50 fitted into 80 x 80, centred
    r = icon->contentRect();
    EXPECT_FLOAT_EQ(r.w, 80);
    EXPECT_FLOAT_EQ(r.h, 20);
    EXPECT_FLOAT_EQ(r.y, 30);

    icon->setUrl("");
    EXPECT_EQ(icon->assetPath(), "");
    // With no picture the loader must not catch the pointer: the hit at its centre falls through
    // to "bg". The centre is in root coordinates and `hitTestPixel` takes pixels, hence the
    // transform.
    EXPECT_EQ(root_.hitTestPixel(root_.pixelTransform().apply(centreOf(icon)))->name, "bg");
}

TEST_F(UiTest, LookupsOfMissingThingsFailWithTheirNames) {
    auto* view = show("Window");
    struct Case {
        std::function<void()> fn;
        const char* message;
    };
    // `std::function` lets cases with and without captures share one table. Those using `view`
    // capture it by reference and run inside this test, while it is still alive. The last two
    // cases check the casts, whose messages give both the actual and the requested type.
    std::vector<Case> cases = {
        {[] { UIPackage::CreateObject("Nope", "X"); }, "UI package 'Nope' is not added"},
        {[] { UIPackage::CreateObject("Test", "Nope"); },
         "UI package 'Test' has no component 'Nope'"},
        {[] { UIPackage::CreateObjectFromURL("Test/Window"); }, "is not ui://Package/Component"},
        {[&] { view->GetChild("zzz"); }, "UI component 'Window' has no child 'zzz'"},
        {[&] { view->GetChildAt(99); }, "child index 99 out of range"},
        {[&] { view->GetController("c9"); }, "has no controller 'c9'"},
        {[&] { view->GetTransition("t9"); }, "has no transition 't9'"},
        {[&] { view->GetChild("title")->asButton(); }, "UI object 'title' is a text, not a button"},
        {[&] { view->GetChild("ok")->asList(); }, "UI object 'ok' is a button, not a list"},
    };
    // `errorOf` returns "(no error)" when nothing is thrown, so a lookup that wrongly succeeds
    // fails here as well.
    for (auto& c : cases) EXPECT_TRUE(contains(errorOf(c.fn), c.message));
}

TEST_F(UiTest, BrokenPackageFilesNameTheFileAndThePlace) {
    // A mistake in the content is placed by its path in the JSON, with the child's index and name;
    // a syntax error, as in the next check, is placed by its line in the file.
    EXPECT_TRUE(contains(errorOf([] { UIPackage::AddPackage("uipk/Broken"); }),
                         "Resources/uipk/Broken.json: components/Main/children/1 'n3': member "
                         "'type': 'buton' is not one of"));
    EXPECT_TRUE(contains(errorOf([] { UIPackage::AddPackage("uipk/Syntax"); }),
                         "Resources/uipk/Syntax.json:3:"));
    EXPECT_TRUE(contains(errorOf([] { UIPackage::AddPackage("uipk/Nothing"); }),
                         "Resources/uipk/Nothing.json: UI package file not found"));
    // A package that failed to load must not stay registered, or later lookups would find a
    // half-read one.
    EXPECT_EQ(UIPackage::GetByName("Broken"), nullptr);
}

// Mistakes a package author can make, each with the message that points at it.
TEST(PackageReaderTest, MistakesAreReportedWithTheirPlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The cases go from plain member errors to references that must exist and then to cycles:
    // components embedding each other, lists using their own component as item, and groups inside
    // one another. The large numbers guard conversions: 4294967297 is 2^32 + 1 and would turn into
    // a harmless-looking 1 if cut to 32 bits before the limit of 1000 pages is checked. A page
    // given as a long string of digits has to end as an unknown page, not as an overflow.
    const Case cases[] = {
        {R"({"components": {"A": {"sizee": [1, 2]}}})",
         "f.json: components/A: unknown member 'sizee' for a component"},
        {R"({"components": {"A": {"size": "big"}}})",
         "components/A: member 'size' should be [a, b] (two numbers), found string"},
        {R"({"components": {"A": {"children": [{"type": "graph", "fill": "blurple"}]}}})",
         "components/A/children/0: member 'fill': unknown colour 'blurple'"},
        {R"({"components": {"A": {"children": [{"name": "x"}]}}})",
         "components/A/children/0 'x': member 'type' is missing"},
        {R"({"components": {"A": {"children": [{"type": "text", "gears": {"c9": {"visible": [0]}}}]}}})",
         "the parent has no controller 'c9'"},
        {R"({"components": {"A": {"controllers": {"c1": ["a", "b"]},
              "children": [{"type": "text", "gears": {"c1": {"visible": ["third"]}}}]}}})",
         "controller 'c1' has no page 'third'"},
        {R"({"components": {"A": {"children": [{"type": "ref", "component": "Ghost"}]}}})",
         "components/A/children/0: member 'component': the package has no component 'Ghost'"},
        {R"({"components": {"A": {"children": [{"type": "ref", "component": "B"}]},
                            "B": {"children": [{"type": "ref", "component": "A"}]}}})",
         "embeds itself"},
        {R"({"components": {"A": {"transitions": {"t0": [{"target": "nobody", "prop": "alpha", "to": 1}]}}}})",
         "components/A/transitions/t0/0: member 'target': the component has no child 'nobody'"},
        {R"({"components": {"A": {"transitions": {"t0": [{"prop": "controller", "controller": "c9", "value": 1}]}}}})",
         "components/A/transitions/t0/0: member 'controller': the component has no controller "
         "'c9'"},
        {R"({"components": {"A": {"children": [{"type": "text", "name": "t"}],
              "transitions": {"t0": [{"target": "t", "prop": "controller", "controller": "c1", "value": 1}]}}}})",
         "member 'target': 't' is a text and has no controllers"},
        {R"({"components": {"A": {"transitions": {"t0": [{"prop": "alpha"}]}}}})",
         "member 'to' is missing (or 'value', or 'by' for a relative move)"},
        {R"({"components": {"A": {"children": [{"type": "list", "size": [10, 10]}]}}})",
         "member 'item' is missing"},
        {R"({"components": {"A": {"children": [{"type": "list", "size": [10, 10], "item": "Gone"}]}}})",
         "member 'item': the package has no component 'Gone'"},
        {R"({"components": {"A": {"children": [{"type": "list", "size": [10, 10], "item": "A",
              "virtual": true, "layout": "flowHorizontal"}]}}})",
         "virtual lists are a single column or row"},
        {R"({"components": {"A": {"children": [{"type": "text", "group": "g"}]}}})",
         "the component has no group 'g'"},
        {R"({"components": {"A": {"children": [{"type": "text", "relations": ["sideways"]}]}}})",
         "'sideways' is not one of left, right"},
        {R"({"components": {"A": {"children": [{"type": "list", "size": [10, 10], "item": "A"}]}}})",
         "components/A/children/0: member 'item': component 'A' would be its own list item"},
        {R"({"components": {"A": {"children": [{"type": "ref", "component": "B"}]},
                            "B": {"children": [{"type": "list", "size": [9, 9], "item": "A"}]}}})",
         "would be its own list item"},
        {R"({"components": {"A": {"children": [{"type": "group", "name": "g", "group": "g"}]}}})",
         "components/A/children/0 'g': member 'group': group 'g' would belong to itself"},
        {R"({"components": {"A": {"children": [{"type": "group", "name": "g", "group": "h"},
                                               {"type": "group", "name": "h", "group": "g"}]}}})",
         "would belong to itself"},
        {R"({"components": {"A": {"controllers": {"c1": 2},
              "children": [{"type": "text", "gears": {"c1": {"visible": ["99999999999999"]}}}]}}})",
         "controller 'c1' has no page '99999999999999'"},
        {R"({"components": {"A": {"controllers": {"c1": 2000000000}}}})",
         "controller 'c1': at most 1000 pages"},
        {R"({"components": {"A": {"controllers": {"c1": 4294967297}}}})",
         "controller 'c1': at most 1000 pages, found 4294967297"},
        {R"({"components": {"A": {"children": [{"type": "list", "size": [10, 10], "item": "B",
              "numItems": 2000000000}]}, "B": {}}})",
         "member 'numItems' should be 0 to 100000"},
        {R"({"name": "Other"})", "member 'name' should be \"f\""},
        {R"({"components": []})", "member 'components' should be an object"},
    };
    for (auto& c : cases) {
        // The last argument is the package name the reader expects, which is why a "name" of
        // "Other" is refused with a message asking for "f". The JSON is printed on failure, since
        // the table has no case names.
        EXPECT_TRUE(
            contains(errorOf([&] { PackageReader::read(c.text, "f.json", "f"); }), c.message))
            << c.text;
        // The text is read a second time to check the type: `errorOf` accepts any
        // `std::exception`, while callers should get an `engine::Error`.
        EXPECT_THROW(PackageReader::read(c.text, "f.json", "f"), engine::Error) << c.text;
    }
}

TEST(PackageReaderTest, HandWrittenShortcutsAreUnderstood) {
    // Each member here uses a short form: a colour by name from "colors", a page by name, and one
    // number for both axes of the scale.
    auto pkg = PackageReader::read(R"({
        "colors": {"ink": "#102030"},
        "components": {"A": {"size": [100, 100], "controllers": {"c1": {"pages": ["x", "y"], "selected": "y"}},
            "background": "ink",
            "children": [{"type": "graph", "name": "g", "scale": 2, "shape": "circle", "line": "white"},
                         {"type": "text", "name": "t", "outline": 3, "gears": {"c1": {"xy": {"y": [5, 6]}}}}]}}})",
                                   "f.json", "f");
    auto def = pkg->GetComponent("A");
    // Stops the test before `def` is dereferenced if the component was not read.
    ASSERT_TRUE(def);
    // "y" is the second page, so the name becomes the zero-based index 1.
    EXPECT_EQ(def->controllers[0].selected, 1);
    // The hex pairs 10, 20 and 30 are 16, 32 and 48, each divided by 255; with no alpha given, the
    // colour is opaque.
    EXPECT_EQ(def->background.fill, (Color{16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1}));
    EXPECT_EQ(def->children[0].scale, (Vec2{2, 2}));
    EXPECT_EQ(def->children[0].look.shape, Shape::Circle);
    EXPECT_FLOAT_EQ(def->children[0].look.lineWidth,
                    2);  // a line colour alone gets a visible width
    EXPECT_FLOAT_EQ(def->children[1].textStyle.outline, 3);
    ASSERT_EQ(def->children[1].gears.size(), 1u);
    // Gear values are keyed by page index, so the position written for page "y" is found at 1.
    // `std::get` throws if the value was stored as another type than `Vec2`.
    EXPECT_EQ(std::get<Vec2>(def->children[1].gears[0].values.at(1)), (Vec2{5, 6}));
}

namespace {

// Packages written by the test into a folder of its own.
// The folder comes first (a base), so that it exists before the engine is pointed at it.
class WrittenPackagesTest : private testsupport::TempFolder, public testsupport::EngineTest {
protected:
    // `path()` comes from the first base, which is already constructed when the second one is
    // initialised. This class does not derive from `UiTest`, so the "Test" package is not added
    // and there is no root.
    WrittenPackagesTest() : EngineTest(path().string()) {}

    void write(const std::string& name, const std::string& text) {
        auto dir = path() / "Resources" / "uipk";
        // Does nothing when the folders already exist, so `write` can be called once for each
        // package.
        std::filesystem::create_directories(dir);
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // in the file before `AddPackage` reads it.
        std::ofstream(dir / (name + ".json")) << text;
    }
};

}  // namespace

// Each package alone is fine; together the list item of one embeds the list's own component,
// which is found when the second is added.
TEST_F(WrittenPackagesTest, ComponentsBuildingEachOtherAcrossPackagesAreRefusedWhenBothAreLoaded) {
    // The cycle runs from A in P, through its list item, to B in Q, and from B's child back to A.
    // A list reaching its own component this way would go on building items inside items.
    write("P", R"({"components": {"A": {"children": [
        {"type": "list", "name": "l", "size": [100, 100], "item": "ui://Q/B", "virtual": true}]}}})");
    write("Q",
          R"({"components": {"B": {"children": [{"type": "ref", "component": "ui://P/A"}]}}})");
    // Has to succeed although Q is not there yet: a reference into another package cannot be
    // checked until that package is added.
    UIPackage::AddPackage("uipk/P");
    // Adding Q closes the cycle, but the message names P.json, because the list whose item is at
    // fault is written there.
    EXPECT_TRUE(contains(errorOf([] { UIPackage::AddPackage("uipk/Q"); }),
                         "Resources/uipk/P.json: components/A/children/0 'l': member 'item': "
                         "component 'B' would be its own list item"));
    // The package that completed the cycle is the one refused, so it must not remain registered.
    EXPECT_EQ(UIPackage::GetByName("Q"), nullptr);
}
