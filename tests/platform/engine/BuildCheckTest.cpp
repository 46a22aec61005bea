// Templates and scenes built for a check, never woken: every fault is found, no behaviour runs,
// nothing is left in the running engine.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/BuildCheck.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/json/Json.h"
#include "platform/render/RenderComponents.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

using engine::BuildCheck;

// Shared by the Wakers of every test here, so the fixture sets it back to zero before each body; a
// count left by an earlier test would fail the checks for zero.
int g_awakes = 0;

// A behaviour with a preset field, which must never wake during a check.
class Waker : public engine::Behaviour {
public:
    int32_t level = 0;
    void Awake() override { ++g_awakes; }
    void configure(json::RecordReader& fields) override { fields("level", level); }
};

// A base class rather than a member of the fixture, because the folder must exist before
// EngineTest is constructed with its path.
struct Assets {
    Assets() {
        std::filesystem::create_directories(dir.path() / "Resources/Prefab");
        std::filesystem::create_directories(dir.path() / "Scenes");
    }
    testsupport::TempFolder dir;
};

// The order of the bases matters: Assets is built first and destroyed last, so the folder outlives
// the engine that was given its path.
class BuildCheckTest : public Assets, public testsupport::EngineTest {
protected:
    BuildCheckTest() : EngineTest(dir.path().string()) {
        engine::registerRenderComponents();
        // Templates name their components by string, so without this entry "Waker" would be
        // reported as an unknown type, as 'Nope' is below.
        engine::ComponentRegistry::instance().add<Waker>("Waker");
        g_awakes = 0;
    }
};

TEST_F(BuildCheckTest, AGoodTemplateHasNoProblemsAndWakesNothing) {
    dir.write("Resources/Prefab/Good.json",
              R"({"name": "Good", "components": [{"type": "Waker", "level": 3}],
                  "children": [{"name": "Inner", "components": [{"type": "Waker"}]}]})");
    // The inner Waker gives no level, so a preset field may be left out without counting as a
    // problem.
    EXPECT_EQ(BuildCheck::templateProblems("Prefab/Good"), std::vector<std::string>{});
    EXPECT_EQ(g_awakes, 0);
    EXPECT_TRUE(engine_.roots().empty()) << "the check left objects in the running engine";
}

TEST_F(BuildCheckTest, FieldsArtAndMissingFilesAreProblems) {
    dir.write(
        "Resources/Prefab/Bad.json",
        R"({"name": "Bad", "components": [{"type": "SpriteRenderer", "sprite": "art/none.svg"},
                  {"type": "Waker", "level": "high"}]})");
    // Both faults are expected from one call and in file order: the missing art does not stop the
    // check before it reaches the second component.
    EXPECT_EQ(BuildCheck::templateProblems("Prefab/Bad"),
              (std::vector<std::string>{
                  "Resources/Prefab/Bad.json: art 'art/none.svg' not found",
                  "Resources/Prefab/Bad.json: Bad/Waker: level: expected int, found string"}));
    EXPECT_EQ(BuildCheck::templateProblems("Prefab/Gone"),
              std::vector<std::string>{"Resources/Prefab/Gone.json: no such file"});
    EXPECT_EQ(g_awakes, 0);
}

TEST_F(BuildCheckTest, EachBrokenSceneObjectIsOneProblemAndTheRestStillBuild) {
    dir.write("Scenes/Arena.json",
              R"({"objects": [{"name": "A", "components": [{"type": "Waker", "level": []}]},
                              {"name": "B", "components": [{"type": "Waker"}]},
                              {"name": "C", "components": [{"type": "Nope"}]}]})");
    // Object B is sound and adds no line, and the index still counts it: the third object is
    // reported as objects[2].
    EXPECT_EQ(BuildCheck::sceneProblems("Arena"),
              (std::vector<std::string>{
                  "Scenes/Arena.json: objects[0]/Waker: level: expected int, found array",
                  "Scenes/Arena.json: objects[2]/components[0]: unknown component type 'Nope'"}));
    // Overwrites the same scene, so the second call must read the file again. A wrong top level
    // gives a single problem, with no per-object lines.
    dir.write("Scenes/Arena.json", R"({"objects": {}})");
    EXPECT_EQ(BuildCheck::sceneProblems("Arena"),
              std::vector<std::string>{"Scenes/Arena.json: top level: member 'objects' should be "
                                       "a list of objects, found object"});
    EXPECT_EQ(g_awakes, 0);
    EXPECT_TRUE(engine_.roots().empty());
}

}  // namespace
