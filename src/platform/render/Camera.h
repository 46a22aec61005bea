#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class RenderWorld;

// An orthographic camera looking down at its object's position (rotation is ignored). It sees
// orthographicSize world units above and below its centre, and aspect() times that sideways.
// Screen points are output pixels with the origin at the top left, y down.
class Camera : public Component {
public:
    ~Camera() override;

    // The camera tagged "MainCamera" among the enabled ones, else the first enabled one.
    static Camera* main();

    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color c) { background_ = c; }

    // A screen shake: the picture looks this far off the camera's object (world units), which
    // itself stays where it is, so nothing the game decides by the camera's place moves.
    Vec2 shake() const { return shake_; }
    void setShake(Vec2 offset) { shake_ = offset; }
    // The world point at the middle of the picture: the object's place and the shake.
    Vec2 viewCentre() const;

    Vec2 pixelSize() const;  // the output the world is drawn into
    float aspect() const;    // width / height of the output
    float pixelsPerUnit() const;

    Vec2 worldToScreenPoint(Vec3 world) const;
    // z of the result is the camera's own z, like a point on its plane.
    Vec3 screenToWorldPoint(Vec2 screen) const;

    // A crowd flashing at once would make the screen flicker: with more than flashCrowd()
    // sprites asking for the hit flash in one frame (0: no limit), each is drawn as it is with
    // its white silhouette over it at flashTint() opacity.
    int flashCrowd() const { return flashCrowd_; }
    float flashTint() const { return flashTint_; }
    void setFlashCrowd(int sprites, float tint) {
        flashCrowd_ = sprites;
        flashTint_ = tint;
    }

    // Template fields: "orthographicSize", "backgroundColor" [r, g, b, a], "flashCrowd" (0 or
    // more), "flashTint" (0 to 1).
    void configure(json::RecordReader& fields) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderWorld;

    float orthographicSize_ = 5;
    Color background_{0.08f, 0.16f, 0.18f, 1};
    Vec2 shake_;
    int flashCrowd_ = 0;
    float flashTint_ = 0.5f;
    RenderWorld* world_ = nullptr;
    int renderSlot_ = -1;
};

}  // namespace engine
