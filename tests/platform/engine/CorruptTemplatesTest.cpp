// Object templates and scene files that went bad: every case of the corruption table gives one
// clear message naming the file, builds nothing from the broken file, and never crashes or
// hangs. Real files in a temporary assets folder, read the way the pools and the scene loader
// read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioComponents.h"
#include "platform/base/Error.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "support/Corruptions.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using testsupport::Corruption;

// Upper bound in bytes for a single log line or exception text, so that a message quoting a large
// piece of a broken file fails the test.
constexpr std::size_t kLongestLine = 4096;

// A template as the pools load them: art, a body, a collider, a marker node.
constexpr const char* kTemplate = R"({
  "name": "Crate",
  "tag": "Enemy",
  "scale": [0.8, 0.8],
  "components": [
    {"type": "SpriteRenderer", "sprite": "art/crate.svg", "sortingOrder": 2},
    {"type": "Rigidbody2D", "bodyType": "dynamic", "mass": 1, "linearDrag": 4},
    {"type": "Collider2D", "shape": "circle", "radius": 0.4}
  ],
  "children": [{"name": "buffnode", "position": [0, 0.6]}]
}
)";

// A scene of two objects, the second with a child and a sound.
constexpr const char* kScene = R"({
  "objects": [
    {"name": "Main Camera", "components": [{"type": "Camera", "orthographicSize": 5.5}]},
    {"name": "Sounds", "position": [1, 2], "children": [
      {"name": "BGM", "components": [{"type": "AudioSource", "loop": true, "volume": 0.5}]}
    ]}
  ]
}
)";

// The templates and scenes name their component types, so these must be registered before anything
// is loaded; otherwise even the intact file would fail on an unknown type.
void registerPlatformComponents() {
    engine::registerRenderComponents();
    engine::registerPhysicsComponents();
    audio::registerAudioComponents();
}

// What the log said while a case ran.
struct Said {
    // Copied out of the log capture, because the checks run after the capture has gone out of
    // scope.
    std::vector<std::string> lines;
    std::string error;  // the exception the reader threw, if any
    // Joins the exception text and the log lines, so a check can accept the file name from either
    // source. With nothing said it returns an empty string.
    std::string all() const {
        std::string out = error;
        for (const auto& l : lines) out += "\n" + l;
        return out;
    }
};

// The file need be named only once, in the exception or in any log line, while the length limit
// holds for each line separately. Failures print only the first 200 characters.
void expectClearMessage(const Said& said, const std::string& file) {
    EXPECT_NE(said.all().find(file), std::string::npos) << "the file is not named:" << said.all();
    for (const auto& l : said.lines) EXPECT_LE(l.size(), kLongestLine) << l.substr(0, 200);
    EXPECT_LE(said.error.size(), kLongestLine) << said.error.substr(0, 200);
}

int objectCount(const engine::Engine& engine) {
    int n = 0;
    // Destruction is deferred, so a root that has been asked to go may still be listed; it counts
    // as gone here. Only roots are counted, which is enough because a child hangs below one.
    for (const engine::GameObject* root : engine.roots())
        if (!root->destroyRequested()) ++n;
    return n;
}

TEST(CorruptTemplates, EveryCaseIsOneClearMessageAndBuildsNothing) {
    registerPlatformComponents();
    // Deep nesting is built rather than written out; it tests that recursion over children ends in
    // a message and not in an exhausted stack.
    const std::string nest = testsupport::nestedTree(R"({"name": "n", "children": [)", "]}", 300);
    // The extra cases are well-formed JSON with the wrong meaning. The numeric ones lie just past
    // a type's range: 1e39 is above the largest float, about 3.4e38, and 4294967296 is 2^32, which
    // no 32-bit integer holds.
    const auto cases = testsupport::corruptionsOf(
        kTemplate,
        {
            {"a list at the top", "[1, 2]"},
            {"null at the top", "null"},
            {"children not a list", R"({"name": "Crate", "children": 5})"},
            {"a child that is no object", R"({"name": "Crate", "children": [5]})"},
            {"a component type that is a number",
             R"({"name": "Crate", "components": [{"type": 7}]})"},
            {"a component member of the wrong type",
             R"({"name": "Crate", "components": [{"type": "Collider2D", "radius": "big"}]})"},
            {"a float member beyond a float",
             R"({"name": "Crate", "components": [{"type": "Rigidbody2D", "mass": 1e39}]})"},
            {"an int member beyond 32 bits",
             R"({"name": "Crate", "components": [{"type": "SpriteRenderer", "sortingOrder": 4294967296}]})"},
            {"objects nested 300 deep", nest},
        });
    // Must match the name loaded below: "Prefab/Crate" is looked up under Resources with .json
    // added.
    const std::string file = "Resources/Prefab/Crate.json";
    for (const Corruption& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder and a new engine for each case, so no template remembered from one case can
        // answer for the next.
        testsupport::TempFolder assets;
        testsupport::materialise(c, assets.path() / file);
        engine::Engine engine(testsupport::engineConfig(assets.path().string()));
        Said said;
        bool built = false;
        {
            testsupport::LogCapture log;
            try {
                // A broken template may fail in three ways: a null result, an exception while
                // loading, or an exception while instantiating. In each of them built stays false.
                if (auto prefab = engine::Resources::LoadPrefab("Prefab/Crate")) {
                    engine::GameObject::Instantiate(*prefab);
                    built = true;
                }
            } catch (const engine::Error& e) {
                said.error = e.what();
            }
            // Runs outside the try block, so an Error escaping from the frame fails the test. It
            // also gives deferred destruction a frame end at which to clear a partly built tree.
            engine.runFrame(testsupport::kFrame);
            for (const auto& l : log.lines) said.lines.push_back(l.text);
        }
        // Some corruptions leave the file readable with its meaning intact. These must build the
        // full tree, and the child lookup shows that the end of the file was read too.
        if (c.stillValid) {
            EXPECT_TRUE(built) << said.all();
            EXPECT_EQ(engine::GameObject::Find("Crate/buffnode") != nullptr, true);
            continue;
        }
        EXPECT_FALSE(built) << "a broken template was built";
        EXPECT_EQ(objectCount(engine), 0) << "a partly built tree was left";
        expectClearMessage(said, file);
    }
}

TEST(CorruptScenes, EveryCaseIsOneClearMessageAndNoPartOfTheFileIsBuiltWrong) {
    registerPlatformComponents();
    // The same nested object as in the template test, placed below as the single element of an
    // objects list.
    const std::string nest = testsupport::nestedTree(R"({"name": "n", "children": [)", "]}", 300);
    const auto cases = testsupport::corruptionsOf(
        kScene,
        {
            {"a list at the top", R"([{"name": "A"}])"},
            {"objects not a list", R"({"objects": 5})"},
            {"no objects member", R"({"object": []})"},
            {"an object that is a number", R"({"objects": [5]})"},
            {"a name that is a number", R"({"objects": [{"name": 5}]})"},
            {"a component member of the wrong type",
             R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "volume": "loud"}]}]})"},
            {"objects nested 300 deep", R"({"objects": [)" + nest + "]}"},
        });
    const std::string file = "Scenes/Arena.json";
    for (const Corruption& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder assets;
        testsupport::materialise(c, assets.path() / file);
        engine::Engine engine(testsupport::engineConfig(assets.path().string()));
        Said said;
        {
            testsupport::LogCapture log;
            try {
                // Loading and the first frame share one try block, so an Error from either is
                // recorded as what was said.
                engine.loadSceneNow("Arena");
                engine.runFrame(testsupport::kFrame);
            } catch (const engine::Error& e) {
                said.error = e.what();
            }
            for (const auto& l : log.lines) said.lines.push_back(l.text);
        }
        if (c.stillValid) {
            // An intact scene must load silently; a stray warning counts as a failure here, unlike
            // in the template test.
            EXPECT_TRUE(said.lines.empty()) << said.all();
            EXPECT_NE(engine::GameObject::Find("Sounds/BGM"), nullptr);
            continue;
        }
        // A broken object is left out and the rest of the scene still comes (the loader's own
        // rule); a file that cannot be read or parsed builds nothing at all.
        bool whole =
            engine::GameObject::Find("Main Camera") && engine::GameObject::Find("Sounds/BGM");
        // One object from each end of the file stands for the whole. Losing either is enough,
        // since a scene with one broken object may keep the others.
        EXPECT_FALSE(whole) << "the broken file was built as if whole";
        // Looks at the log lines alone: a thrown Error without a log line does not satisfy it.
        EXPECT_FALSE(said.lines.empty()) << "nothing was said";
        expectClearMessage(said, file);
    }
}

}  // namespace
