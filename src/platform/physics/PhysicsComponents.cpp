/*
 * Adds three component types to the shared ComponentRegistry, each under its class name, the key
 * by which it is registered.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {

void registerPhysicsComponents() {
    ComponentRegistry& registry = ComponentRegistry::instance();
    registry.add<Rigidbody2D>("Rigidbody2D");
    registry.add<Collider2D>("Collider2D");
    registry.add<PhysicsSettings>("PhysicsSettings");
}

}  // namespace engine
