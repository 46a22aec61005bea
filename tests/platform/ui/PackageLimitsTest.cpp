/*
 * Checks that the package reader refuses absurd values, unusable names and excessive counts or
 * nesting with a short message, and that input at or under the limits still loads. Helpers
 * generate JSON of a chosen size, readError returns the message it causes, and the tests look for
 * fragments of it. Nesting is tried in three forms that are stopped by different checks: child
 * trees, even deeper JSON, and chains of components that embed each other.
 */
#include <string>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/base/Error.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/ObjectBuilder.h"
#include "platform/ui/PackageReader.h"
#include "platform/ui/UIPackage.h"
#include "support/EngineFixture.h"

using namespace ui;
using uitest::contains;
using uitest::errorOf;

namespace {

// The name "f.json" is what the messages start with; nothing is read from disk.
std::string readError(const std::string& text) {
    return errorOf([&] { PackageReader::read(text, "f.json", "f"); });
}

// A component whose children nest `depth` levels below it, one component in each.
std::string nestedChildren(int depth) {
    // For depth 3 this gives A, two nested components and the text "leaf". The leaf counts as a
    // level, hence depth - 1 wrappers, and as many "]}" to close them.
    std::string text = R"({"components": {"A": {"children": [)";
    for (int i = 0; i < depth - 1; ++i) text += R"({"type": "component", "children": [)";
    text += R"({"type": "text", "name": "leaf"})";
    for (int i = 0; i < depth - 1; ++i) text += "]}";
    return text + "]}}}";
}

// A count of 3 gives "p0","p1","p2": the names differ, so repeated names cannot be what a test
// trips over.
std::string pageNames(int count) {
    std::string text = R"({"components": {"A": {"controllers": {"c1": [)";
    for (int i = 0; i < count; ++i) text += (i ? ",\"p" : "\"p") + std::to_string(i) + "\"";
    return text + "]}}}}";
}

}  // namespace

// Values no screen could mean, and names that could reach outside the package's folder.
TEST(PackageLimitsTest, NonsenseValuesAndNamesAreRefused) {
    // The text is a std::string because some cases are built at run time.
    struct Case {
        std::string text;
        const char* message;
    };
    // 1e39 and 1e300 are valid JSON but too large for a float, and are reported as not being
    // numbers. The page limit holds both for a list of names and for a plain count. The
    // 3000-letter name is there for the length check below.
    const Case cases[] = {
        {R"({"components": {"A": {"size": [-1, 10]}}})",
         "f.json: components/A: member 'size' should not be negative"},
        {R"({"components": {"A": {"size": [1e39, 10]}}})",
         "components/A: member 'size' should be [a, b] (two numbers), found array"},
        {R"({"components": {"A": {"scale": -2}}})", "member 'scale' should not be negative"},
        {R"({"components": {"A": {"alpha": -0.5}}})",
         "member 'alpha' should be at least 0, found -0.5"},
        {R"({"components": {"A": {"alpha": 1e300}}})", "member 'alpha' should be a number"},
        {R"({"components": {"A": {"children": [{"type": "text", "fontSize": -3}]}}})",
         "member 'fontSize' should be at least 0"},
        {R"({"components": {"A": {"transitions": {"t": [{"prop": "alpha", "to": -1}]}}}})",
         "components/A/transitions/t/0: an alpha should not be negative"},
        {R"({"components": {"A": {"transitions": {"t": [{"prop": "size", "to": [-5, 1]}]}}}})",
         "member 'to' should not be negative"},
        {R"({"components": {"A": {"transitions": {"t": [{"prop": "scale", "from": -1, "to": 1}]}}}})",
         "member 'from' should not be negative"},
        {R"({"items": ["../../../../etc/passwd"]})",
         "f.json: items/0: '../../../../etc/passwd' is not a plain name"},
        {R"({"items": [{"name": "ok", "file": "../secret.svg"}]})",
         "items/0: member 'file': '../secret.svg' is not a plain name"},
        {R"({"items": [".hidden"]})", "'.hidden' is not a plain name"},
        {R"({"items": ["a\\b"]})", "is not a plain name"},
        {R"({"components": {"a/b": {}}})", "f.json: components/a/b: not a plain name"},
        {R"({"components": {"A": {"children": [{"type": "text", "name": "x/y"}]}}})",
         "member 'name': 'x/y' is not a plain name"},
        {R"({"components": {"A": {"children": [{"type": "loader", "url": "../../etc/x.svg"}]}}})",
         "member 'url': '../../etc/x.svg' is not an item name, ui://Package/name or an asset path"},
        {R"({"components": {"A": {"children": [{"type": "image", "src": "ui://P/a/b"}]}}})",
         "member 'src': 'ui://P/a/b' is not an item name"},
        {R"({"components": {"A": {"children": [{"type": "ref", "component": "ui://../A"}]}}})",
         "member 'component': 'ui://../A' is not an item name"},
        {pageNames(1001), "controller 'c1': at most 1000 pages, found 1001"},
        {R"({"components": {"A": {"controllers": {"c1": 1001}}}})",
         "controller 'c1': at most 1000 pages, found 1001"},
        {R"({"components": {"A": {"children": [{"type": "text", "name": ")" +
             std::string(3000, 'n') + R"("}]}}})",
         "is not a plain name"},
    };
    for (const Case& c : cases) {
        std::string message = readError(c.text);
        EXPECT_TRUE(contains(message, c.message)) << c.text.substr(0, 200);
        // A message may quote the faulty value but has to shorten it, or the long name would fill
        // the log.
        EXPECT_LT(message.size(), 400u) << "a message echoes the file: " << message.substr(0, 200);
    }
    // The limits themselves are allowed.
    EXPECT_NO_THROW(PackageReader::read(pageNames(1000), "f.json", "f"));
}

// The message gives the full count of the list, not the point where the limit was passed.
TEST(PackageLimitsTest, AMillionPageNamesDoNotLoad) {
    EXPECT_TRUE(contains(readError(pageNames(1000000)), "at most 1000 pages, found 1000000"));
}

// Gives the nesting tests a suite name of their own on the UI fixture; googletest does not allow
// TEST and TEST_F in the same suite.
class PackageNesting : public uitest::UiTest {};

// Deep trees are refused before the reader goes down into them, with the place of the level
// that is too deep; a tree at the limit loads and builds.
TEST_F(PackageNesting, ChildrenNestedBeyondTheLimitAreRefusedAndTheLimitBuilds) {
    // 255 levels below A make 256 with A itself, exactly the limit.
    auto pkg = PackageReader::read(nestedChildren(255), "f.json", "f");
    auto obj = ObjectBuilder::build(*pkg->GetComponent("A"), "f");
    // Counting starts at 1 for A and adds one for each step down. The leaf is no GComponent, so
    // the cast gives null there, but the step to it is still counted: a tree of depth 1 gives 2.
    int levels = 1;
    for (auto* at = dynamic_cast<GComponent*>(obj.get()); at && at->numChildren() > 0; ++levels)
        at = dynamic_cast<GComponent*>(at->GetChildAt(0));
    EXPECT_EQ(levels, 256);

    // 256 is the first depth over the limit. Both are shallow enough for the JSON reader, so the
    // message can name the place among the children.
    for (int depth : {256, 400}) {
        std::string message = readError(nestedChildren(depth));
        EXPECT_TRUE(contains(message, "children nested more than 256 levels deep")) << depth;
        EXPECT_TRUE(contains(message, "f.json: components/A/children/0/children/0/"));
    }
    // Deeper still, the text is refused by the JSON reader before any child is looked at.
    for (int depth : {1000, 3000}) {
        std::string message = readError(nestedChildren(depth));
        EXPECT_TRUE(contains(message, "f.json:1:")) << depth;
        EXPECT_TRUE(contains(message, "nested deeper than")) << depth;
    }
}

// Components that embed each other in a long chain would nest the builders just as deep.
TEST_F(PackageNesting, EmbeddingChainsBeyondTheLimitAreRefused) {
    // A length of 2 gives C0 embedding C1 and C1 embedding C2, which is empty. The JSON stays flat
    // however long the chain is, so the depth has to be found by following the refs. Each ref
    // names a component that comes later in the text.
    auto chain = [](int length) {
        std::string text = R"({"components": {)";
        for (int i = 0; i < length; ++i)
            text += "\"C" + std::to_string(i) +
                    R"(": {"children": [{"type": "ref", "component": "C)" + std::to_string(i + 1) +
                    "\"}]},";
        return text + "\"C" + std::to_string(length) + "\": {}}}";
    };
    // A link counts for more than one level: 200 links join just 201 components, yet they exceed
    // 256 levels, while 100 links stay under.
    EXPECT_NO_THROW(PackageReader::read(chain(100), "f.json", "f"));
    for (int length : {200, 5000})
        EXPECT_TRUE(contains(readError(chain(length)), "nests objects more than 256 levels deep"))
            << length;
}
