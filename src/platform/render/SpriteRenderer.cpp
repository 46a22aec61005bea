/*
 * Holds what is needed to draw one art file and keeps the renderer listed in the render world
 * while it is enabled. The path and the art's aspect change together in setSprite, and size falls
 * back on that aspect until an explicit size is given.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/base/Error.h"
#include "platform/render/ConfigFields.h"
#include "platform/render/RenderWorld.h"

namespace engine {

SpriteRenderer::SpriteRenderer() : serial_(nextRenderSerial()) {}

SpriteRenderer::~SpriteRenderer() {
    if (world_ && renderSlot_ >= 0) RenderWorld::removeFrom(world_->sprites_, renderSlot_);
}

void SpriteRenderer::setSprite(const std::string& path) {
    if (path == sprite_) return;
    sprite_ = path;
    artAspectSize_ = {1, 1};
    if (path.empty()) return;
    // A template may set the sprite before the renderer is enabled, when world_ is still null.
    RenderWorld& world = world_ ? *world_ : RenderWorld::current();
    Vec2 px = world.artSize(path);
    // Art of 200 by 100 pixels gives {2, 1}; a height of 0 falls back to a square.
    artAspectSize_ = {px.y > 0 ? px.x / px.y : 1.0f, 1.0f};
}

Vec2 SpriteRenderer::size() const {
    return size_ ? *size_ : artAspectSize_;
}

void SpriteRenderer::configure(json::RecordReader& fields) {
    std::string sprite = sprite_;
    fields.assetPath("sprite", sprite);
    setSprite(sprite);
    if (auto s = readVec2(fields, "size")) size_ = *s;
    if (auto c = readColor(fields, "color")) color_ = *c;
    fields("sortingOrder", sortingOrder_);
    fields("flipX", flipX_);
    fields("flipY", flipY_);
    if (auto c = readColor(fields, "outlineColor")) outlineColor_ = *c;
    fields("outlineWidth", outlineWidth_);
    // Written as a negated range so that NaN is refused as well.
    if (!(outlineWidth_ >= 0 && outlineWidth_ <= 1))
        throw Error(fields.context() + ": outlineWidth: expected a number from 0 to 1");
}

void SpriteRenderer::onEnable() {
    world_ = &RenderWorld::current();
    RenderWorld::addTo(world_->sprites_, this, renderSlot_);
}

void SpriteRenderer::onDisable() {
    if (world_) RenderWorld::removeFrom(world_->sprites_, renderSlot_);
}

}  // namespace engine
