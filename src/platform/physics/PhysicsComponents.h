#pragma once

namespace engine {

// Makes "Rigidbody2D" and "Collider2D" known to templates and scenes.
void registerPhysicsComponents();

}  // namespace engine
