#include "platform/physics/PhysicsSettings.h"

#include "platform/base/Error.h"
#include "platform/engine/Engine.h"
#include "platform/json/Json.h"

namespace engine {

void PhysicsSettings::setSolver(const PhysicsWorld::Solver& solver) {
    solver_ = solver;
    if (isActiveAndEnabled()) Engine::current().service<PhysicsWorld>().setSolver(solver_);
}

void PhysicsSettings::configure(json::RecordReader& fields) {
    fields("velocityIterations", solver_.velocityIterations);
    if (solver_.velocityIterations < 1)
        throw Error(fields.context() +
                    ": velocityIterations: expected a whole number of 1 or more");
    fields("positionIterations", solver_.positionIterations);
    if (solver_.positionIterations < 0)
        throw Error(fields.context() +
                    ": positionIterations: expected a whole number of 0 or more");
    fields("continuous", solver_.continuous);
}

void PhysicsSettings::onEnable() {
    Engine::current().service<PhysicsWorld>().setSolver(solver_);
}

}  // namespace engine
