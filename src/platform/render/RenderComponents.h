#pragma once

namespace engine {

// Makes "SpriteRenderer", "Animator", "ParticleSystem" and "Camera" known to templates and scenes.
void registerRenderComponents();

}  // namespace engine
