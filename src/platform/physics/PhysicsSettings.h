#pragma once

#include "platform/engine/Component.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

// The scene's choice of Box2D solver settings (PhysicsWorld::setSolver), made while the
// component is enabled; the scene's next load goes back to Box2D's defaults. Template fields:
// "velocityIterations" (1 to 50), "positionIterations" (0 to 50), "continuous" (collision
// of fast bodies with static and kinematic ones found between steps).
class PhysicsSettings : public Component {
public:
    const PhysicsWorld::Solver& solver() const { return solver_; }
    void setSolver(const PhysicsWorld::Solver& solver);

    void configure(json::RecordReader& fields) override;

protected:
    void onEnable() override;

private:
    PhysicsWorld::Solver solver_;
};

}  // namespace engine
