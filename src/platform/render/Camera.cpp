/*
 * Converts between world units and output pixels for an orthographic view, and keeps enabled
 * cameras listed in the RenderWorld. The conversions rest on pixelSize() and orthographicSize_:
 * the view's height in world units is fixed, and its width follows the output's shape.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/base/Error.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ConfigFields.h"
#include "platform/render/RenderWorld.h"

namespace engine {

// renderSlot_ serves only as a flag here: 0 while listed, -1 otherwise.
Camera::~Camera() {
    if (world_ && renderSlot_ >= 0) {
        auto& list = world_->cameras_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

// Null without an engine, a RenderWorld or an enabled camera. Enabling appends to the list, so a
// camera switched off and on again goes to its end.
Camera* Camera::main() {
    Engine* engine = Engine::currentOrNull();
    RenderWorld* world = engine ? engine->findService<RenderWorld>() : nullptr;
    if (!world) return nullptr;
    for (Camera* c : world->cameras())
        if (c->gameObject().compareTag("MainCamera")) return c;
    return world->cameras().empty() ? nullptr : world->cameras().front();
}

// A camera never enabled asks the current engine instead. The 1 by 1 fallback keeps aspect() from
// dividing by zero.
Vec2 Camera::pixelSize() const {
    if (world_) return world_->outputSize();
    Engine* engine = Engine::currentOrNull();
    if (!engine) return {1, 1};
    RenderWorld* world = engine->findService<RenderWorld>();
    return world ? world->outputSize() : engine->config().designSize;
}

float Camera::aspect() const {
    Vec2 px = pixelSize();
    return px.x / px.y;
}

float Camera::pixelsPerUnit() const {
    // An output 720 pixels high with size 5 shows 10 units, so 72 pixels each. The floor is for
    // setOrthographicSize(), which takes zero or less unchecked.
    return pixelSize().y / (2 * std::max(1e-4f, orthographicSize_));
}

Vec2 Camera::viewCentre() const {
    return transform().position().xy() + shake_;
}

Vec2 Camera::worldToScreenPoint(Vec3 world) const {
    Vec2 px = pixelSize();
    float ppu = pixelsPerUnit();
    Vec2 c = viewCentre();
    // World y points up and screen y down, hence the subtraction. At 1280 by 720, size 5 and
    // centre (0, 0), the point (1, 1) lands on (712, 288).
    return {(world.x - c.x) * ppu + px.x * 0.5f, px.y * 0.5f - (world.y - c.y) * ppu};
}

Vec3 Camera::screenToWorldPoint(Vec2 screen) const {
    Vec2 px = pixelSize();
    float ppu = pixelsPerUnit();
    Vec2 c = viewCentre();
    return {c.x + (screen.x - px.x * 0.5f) / ppu, c.y - (screen.y - px.y * 0.5f) / ppu,
            transform().position().z};
}

void Camera::configure(json::RecordReader& fields) {
    fields("orthographicSize", orthographicSize_);
    // Half the view's height in world units; none or a negative one would divide by zero or
    // turn the picture upside down.
    constexpr float kMaxSize = 100000;
    // Written as a negation so that NaN is refused too.
    if (!(orthographicSize_ > 0 && orthographicSize_ <= kMaxSize))
        throw Error(fields.context() +
                    ": orthographicSize: expected a number above 0 and at most " +
                    std::to_string(static_cast<int>(kMaxSize)));
    if (auto c = readColor(fields, "backgroundColor")) background_ = *c;
    fields("flashCrowd", flashCrowd_);
    fields("flashTint", flashTint_);
    if (flashCrowd_ < 0) throw Error(fields.context() + ": flashCrowd: expected 0 or more");
    if (!(flashTint_ >= 0 && flashTint_ <= 1))
        throw Error(fields.context() + ": flashTint: expected a number from 0 to 1");
}

void Camera::onEnable() {
    world_ = &RenderWorld::current();
    world_->cameras_.push_back(this);
    renderSlot_ = 0;
}

// world_ is kept, so pixelSize() still answers from the same world while the camera is off.
void Camera::onDisable() {
    if (!world_) return;
    auto& list = world_->cameras_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    renderSlot_ = -1;
}

}  // namespace engine
