/*
 * Checks that the solver settings in PhysicsWorld follow the loaded data: a scene may set the
 * iteration counts and continuous collision, the next scene must not inherit them, and a bad value
 * must end in an engine::Error naming the file and the field. The fixture points the engine at a
 * folder of test scenes and registers the physics components before a scene or template is read.
 */
#include <string>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "platform/base/Error.h"
#include "platform/engine/Prefab.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace {

using engine::PhysicsWorld;

class SolverSettings : public testsupport::EngineTest {
protected:
    SolverSettings() : EngineTest(std::string(SURVIVOR_SOURCE_DIR) + "/tests/fixtures/physics") {
        engine::registerPhysicsComponents();
    }
    PhysicsWorld& world() { return engine_.service<PhysicsWorld>(); }
};

// A scene chooses its solver in data; the next scene starts from Box2D's own settings again.
TEST_F(SolverSettings, ASceneChoosesItsSolverAndTheNextSceneStartsFromTheDefaults) {
    // These are the values Plain must bring back. Crowd's 6, 2 and off differ from all three, so a
    // setting left over from it cannot go unnoticed.
    EXPECT_EQ(world().solver().velocityIterations, 8);
    EXPECT_EQ(world().solver().positionIterations, 3);
    EXPECT_TRUE(world().box2d().GetContinuousPhysics());

    engine_.loadSceneNow("Crowd");
    EXPECT_EQ(world().solver().velocityIterations, 6);
    EXPECT_EQ(world().solver().positionIterations, 2);
    EXPECT_FALSE(world().solver().continuous);
    // Asked of the b2World as well, because that flag is what Box2D steps by; a setting kept only
    // in solver() would change nothing.
    EXPECT_FALSE(world().box2d().GetContinuousPhysics());

    engine_.loadSceneNow("Plain");
    EXPECT_EQ(world().solver().velocityIterations, 8);
    EXPECT_EQ(world().solver().positionIterations, 3);
    EXPECT_TRUE(world().box2d().GetContinuousPhysics());
}

TEST_F(SolverSettings, BadCountsAreRefusedNamingTheFileAndTheField) {
    const char* cases[][2] = {
        {R"({"type": "PhysicsSettings", "velocityIterations": 0})", "velocityIterations"},
        {R"({"type": "PhysicsSettings", "positionIterations": -1})", "positionIterations"},
        // Counts the battle would stand still with: each is one more pass over every contact.
        {R"({"type": "PhysicsSettings", "velocityIterations": 51})", "velocityIterations"},
        {R"({"type": "PhysicsSettings", "velocityIterations": 1e6})", "velocityIterations"},
        {R"({"type": "PhysicsSettings", "velocityIterations": 2147483647})", "velocityIterations"},
        {R"({"type": "PhysicsSettings", "positionIterations": 51})", "positionIterations"},
        {R"({"type": "PhysicsSettings", "continuous": "no"})", "continuous"},
    };
    for (const auto& [component, field] : cases) {
        SCOPED_TRACE(component);
        try {
            // Both calls stand inside the try, as either may be the one to refuse.
            engine::Prefab::fromText(
                std::string(R"({"name": "Physics", "components": [)") + component + "]}",
                "Prefab/Physics.json")
                ->instantiate(nullptr);
            ADD_FAILURE() << "accepted";
        } catch (const engine::Error& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("Prefab/Physics.json"), std::string::npos) << message;
            EXPECT_NE(message.find(field), std::string::npos) << message;
        }
    }
    EXPECT_EQ(world().solver().velocityIterations, 8);  // nothing half-applied
}

}  // namespace
