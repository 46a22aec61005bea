#pragma once

#include "platform/engine/Math.h"
#include "platform/render/DrawList.h"

namespace backends {

// Draws draw lists (output pixels, y down) onto one picture: a window or an offscreen surface.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual engine::Vec2 outputSize() const = 0;
    virtual void clear(engine::Color color) = 0;
    // In list order, later commands over earlier ones.
    virtual void draw(const render::DrawList& list) = 0;
};

}  // namespace backends
