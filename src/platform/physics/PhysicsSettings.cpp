/*
 * Keeps a solver choice in the component and hands it to PhysicsWorld on enabling, or at once when
 * setSolver is called on an enabled component. configure only fills the stored copy.
 */
#include "platform/physics/PhysicsSettings.h"

#include <string>

#include "platform/base/Error.h"
#include "platform/engine/Engine.h"
#include "platform/json/Json.h"

namespace engine {

// Nothing is checked here: with 0 velocity iterations solver_ keeps the 0, while the world clamps
// its own copy to 1.
void PhysicsSettings::setSolver(const PhysicsWorld::Solver& solver) {
    solver_ = solver;
    if (isActiveAndEnabled()) Engine::current().service<PhysicsWorld>().setSolver(solver_);
}

void PhysicsSettings::configure(json::RecordReader& fields) {
    fields("velocityIterations", solver_.velocityIterations);
    // A missing member leaves the stored value, which is then checked like one that was read.
    if (solver_.velocityIterations < 1 || solver_.velocityIterations > PhysicsWorld::kMaxIterations)
        throw Error(fields.context() + ": velocityIterations: expected a whole number from 1 to " +
                    std::to_string(PhysicsWorld::kMaxIterations));
    fields("positionIterations", solver_.positionIterations);
    if (solver_.positionIterations < 0 || solver_.positionIterations > PhysicsWorld::kMaxIterations)
        throw Error(fields.context() + ": positionIterations: expected a whole number from 0 to " +
                    std::to_string(PhysicsWorld::kMaxIterations));
    fields("continuous", solver_.continuous);
}

void PhysicsSettings::onEnable() {
    Engine::current().service<PhysicsWorld>().setSolver(solver_);
}

}  // namespace engine
