/*
 * Checks how Prefab refuses object descriptions it can't build and how deep a tree of objects may
 * go. errorOf turns a refusal into its message, so the tests can search it for the file, the path
 * of the offending object and the reason. nested writes a chain of objects, which the nesting
 * tests take right up to the limit, just past it and far past it. The same limit is then tried
 * through buildObject and through a scene loaded from a temporary folder, where one bad object
 * must not keep the next from loading.
 */
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/Error.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// Only Error is caught, so an exception of another type escapes and fails the test. The fallback
// text contains none of the expected messages, so a description that is wrongly accepted fails the
// search as well.
std::string errorOf(const std::string& text) {
    try {
        Prefab::fromText(text, "t.json");
    } catch (const Error& e) {
        return e.what();
    }
    return "(no error)";
}

// An object with `depth` objects nested inside it, each the only child of the one before.
std::string nested(int depth) {
    // The leaf comes on top of depth: nested(255) holds 256 objects. Each wrapping object opens a
    // brace and a bracket, so it costs two levels of JSON nesting.
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

}  // namespace

TEST(PrefabTest, MistakesAreReportedWithTheFileAndThePlace) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Paths use an object's name when it has a usable one: the bad tag of child C is reported
    // under E/C. The child 3 has no name and becomes E/children[0], and a nameless top object
    // becomes root.
    const Case cases[] = {
        {R"({"name": "E", "positon": [1, 2]})",
         "t.json: E: unknown member 'positon' for an object"},
        {R"({"name": 5})", "t.json: root: member 'name' should be a string, found int"},
        {R"({"name": "E", "active": 1})", "E: member 'active' should be true or false, found int"},
        {R"({"name": "E", "position": [1]})",
         "E: member 'position' should be [x, y] or [x, y, z] (numbers), found array"},
        {R"({"name": "E", "scale": [1, "2"]})", "member 'scale' should be [x, y] or [x, y, z]"},
        {R"({"name": "E", "position": [1e39, 0]})", "member 'position' should be [x, y]"},
        {R"({"name": "E", "rotation": 1e300})", "E: member 'rotation' should be a number"},
        {R"({"name": "E", "components": {}})",
         "E: member 'components' should be a list of components, found object"},
        {R"({"name": "E", "components": [{"exp": 1}]})",
         "E/components[0]: member 'type' is missing (the component's class name)"},
        {R"({"name": "E", "components": [{"type": "Nope"}]})",
         "E/components[0]: unknown component type 'Nope'"},
        {R"({"name": "E", "children": [{"name": "C", "tag": []}]})",
         "t.json: E/C: member 'tag' should be a string, found array"},
        {R"({"name": "E", "children": [3]})", "E/children[0]: should be an object, found int"},
        {R"([])", "t.json: root: should be an object, found array"},
    };
    for (const Case& c : cases)
        EXPECT_NE(errorOf(c.text).find(c.message), std::string::npos)
            << c.text << "\n  gave: " << errorOf(c.text);
}

// A long name is cut in messages, not echoed whole.
TEST(PrefabTest, MessagesCutLongNames) {
    std::string name(5000, 'x');
    std::string message = errorOf(R"({"name": ")" + name + R"(", "bad": 1})");
    EXPECT_NE(message.find("unknown member 'bad'"), std::string::npos);
    EXPECT_LT(message.size(), 300u);
}

class PrefabNesting : public testsupport::EngineTest {};

TEST_F(PrefabNesting, TreesUpToTheLimitBuildAndDeeperOnesAreRefusedBeforeRecursing) {
    auto deepest = Prefab::fromText(nested(255), "t.json");  // 256 objects in a line
    GameObject* root = deepest->instantiate(nullptr);
    int levels = 1;
    for (GameObject* at = root; !at->children().empty(); at = at->children()[0]) ++levels;
    EXPECT_EQ(levels, 256);

    // Depth 256 makes 257 objects, the first count past the limit. Even 400 is only 801 levels of
    // JSON, few enough for the reader, so the refusal comes from the prefab code.
    for (int depth : {256, 400}) {
        std::string message = errorOf(nested(depth));
        EXPECT_NE(message.find("objects nested more than 256 levels deep"), std::string::npos)
            << message.substr(0, 200);
        EXPECT_LT(message.size(), 2000u);
    }
    // Deeper still, the text is refused by the JSON reader before any object is looked at.
    std::string message = errorOf(nested(20000));
    EXPECT_NE(message.find("t.json:1:"), std::string::npos) << message.substr(0, 200);
    EXPECT_NE(message.find("nested deeper than"), std::string::npos) << message.substr(0, 200);
    EXPECT_LT(message.size(), 2000u);
    // Descriptions built without fromText are checked as well.
    json::Value deep = json::parse(nested(300), "t.json");
    EXPECT_THROW(buildObject(deep, nullptr, "t.json", "root"), Error);
}

// TempFolder has to stay the first base: bases are constructed in this order, and EngineTest is
// handed path() of a folder that must already exist.
class SceneNesting : private testsupport::TempFolder, public testsupport::EngineTest {
protected:
    SceneNesting() : EngineTest(path().string()) {}
    void writeScene(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(path() / "Scenes");
        write("Scenes/" + name + ".json", text);
    }
};

TEST_F(SceneNesting, ASceneObjectNestedTooDeepIsReportedAndTheRestOfTheSceneLoads) {
    writeScene("Deep", R"({"objects": [)" + nested(400) + R"(, {"name": "Fine"}]})");
    testsupport::LogCapture log;
    SceneManager::LoadScene("Deep");
    EXPECT_TRUE(log.contains("Scenes/Deep.json: objects[0]/n/n")) << log.lines.size();
    EXPECT_TRUE(log.contains("objects nested more than 256 levels deep"));
    EXPECT_NE(GameObject::Find("Fine"), nullptr);
    // The innermost object of the refused tree; finding it would mean the deep chain was built
    // after all.
    EXPECT_EQ(GameObject::Find("leaf"), nullptr);
}
