#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Material.h"

namespace engine {

class RenderWorld;

// Draws one art file (asset-relative path of an SVG or PNG) centred on its object, rotated and
// scaled by the object's transform (a negative x scale mirrors it). Its size is in world units,
// by default the art's aspect at a height of 1. The material's "_BeAttack" set to 1 draws the
// sprite as a white silhouette.
class SpriteRenderer : public Component {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    const std::string& sprite() const { return sprite_; }
    void setSprite(const std::string& path);

    // World units before the transform's scale.
    Vec2 size() const;
    void setSize(Vec2 worldUnits) { size_ = worldUnits; }
    void resetSize() { size_.reset(); }

    Color color() const { return color_; }
    void setColor(Color c) { color_ = c; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool flip) { flipY_ = flip; }

    // A rim of one colour round the sprite's silhouette, width in world units (0: none), drawn
    // under it: what must stay findable in a crowd (the hero, the boss) carries one.
    Color outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }
    void setOutline(Color color, float width) {
        outlineColor_ = color;
        outlineWidth_ = width;
    }

    Material& material() { return material_; }
    const Material& material() const { return material_; }

    uint64_t serial() const { return serial_; }

    // Template fields: "sprite", "size" [w, h], "color" [r, g, b, a], "sortingOrder", "flipX",
    // "outlineColor" [r, g, b, a], "outlineWidth" (0 to 1 world units).
    void configure(json::RecordReader& fields) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderWorld;

    std::string sprite_;
    std::optional<Vec2> size_;
    Vec2 artAspectSize_{1, 1};  // the art's aspect at height 1
    Color color_;
    int sortingOrder_ = 0;
    bool flipX_ = false;
    bool flipY_ = false;
    Color outlineColor_{1, 1, 1, 1};
    float outlineWidth_ = 0;
    Material material_;
    uint64_t serial_;
    RenderWorld* world_ = nullptr;
    int renderSlot_ = -1;
};

}  // namespace engine
