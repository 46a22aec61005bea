/*
 * Enters four component types in the shared ComponentRegistry under name strings; the strings are
 * separate from the class names, so renaming a class does not rename its entry.
 */
#include "platform/render/RenderComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

void registerRenderComponents() {
    ComponentRegistry& registry = ComponentRegistry::instance();
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<Animator>("Animator");
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<Camera>("Camera");
}

}  // namespace engine
