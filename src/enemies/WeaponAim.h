#pragma once

#include <vector>

#include "platform/engine/Math.h"

namespace engine {
class GameObject;
}

// Where weapon objects point and land: the launch direction from the stick, the enemies on
// the field, random points in the view. Shared by the weapon behaviours.
class WeaponAim {
public:
    // The launch rotation (degrees about z): along the stick, or away from the way the
    // character faces when the stick is idle.
    static float launchRotation();
    // The rotation that turns an object's +x axis towards d (only its x and y count).
    static float rotationTowards(engine::Vec3 d);
    // The live enemies: active children of the enemy node, in their order. Appends to out.
    static void liveEnemies(std::vector<engine::GameObject*>& out);
    // A point of the view round the player, x drawn first then y; z is 0.
    static engine::Vec3 randomPointInView(engine::Vec3 player);
};
