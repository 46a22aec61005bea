#pragma once

#include "platform/engine/Math.h"

namespace engine {
class Camera;
}

namespace ui {

class GObject;
class GRoot;

// Where the UI shows a world point (damage numbers, health bars, arrows that follow the field):
// the camera's output pixel, taken back through the root's content scaling. The camera already
// returns y down, as the root's coordinates are; do not flip y again as recipes for y-up
// screen coordinates do, or points above the camera's centre land below it.
engine::Vec2 worldToRoot(const engine::Camera& camera, engine::Vec3 world, const GRoot& root);
// Through the main camera and the current root; throws engine::Error when there is no camera.
engine::Vec2 worldToRoot(engine::Vec3 world);
// The same point in the local coordinates of `parent` (a moved or scaled component), ready for
// SetXY of a child of it.
engine::Vec2 worldToLocal(engine::Vec3 world, const GObject& parent);

}  // namespace ui
