/*
 * Turns a world point into UI coordinates in steps: the camera gives the output pixel, the inverse
 * of the root's pixel transform gives root coordinates, and the parent object takes those into its
 * own space.
 */
#include "platform/ui/WorldPoint.h"

#include "platform/base/Error.h"
#include "platform/render/Camera.h"
#include "platform/ui/GRoot.h"

namespace ui {

Vec2 worldToRoot(const engine::Camera& camera, engine::Vec3 world, const GRoot& root) {
    return root.pixelTransform().inverse().apply(camera.worldToScreenPoint(world));
}

Vec2 worldToRoot(engine::Vec3 world) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) throw engine::Error("world point to UI: no enabled camera in the scene");
    return worldToRoot(*camera, world, GRoot::inst());
}

Vec2 worldToLocal(engine::Vec3 world, const GObject& parent) {
    return parent.RootToLocal(worldToRoot(world));
}

}  // namespace ui
