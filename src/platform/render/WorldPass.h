#pragma once

#include "platform/engine/Math.h"
#include "platform/render/DrawList.h"

namespace engine {

class Camera;

// Draws the world as the camera sees it into out (appended, output pixels): first the camera's
// background, then every enabled sprite and particle system on an active object, back to front:
// larger world z first, then lower sortingOrder, then older renderers. Sprites wholly outside
// the view are left out.
void renderWorld(const Camera& camera, Vec2 outputSize, render::DrawList& out);
// With the main camera and the render world's output size; nothing without a camera.
void renderWorld(render::DrawList& out);

}  // namespace engine
