#pragma once

#include <cmath>

#include "platform/base/PortableMath.h"
#include "platform/engine/Math.h"

namespace ui {

// A 2D affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty (y down, angles clockwise).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    engine::Vec2 apply(engine::Vec2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    engine::Vec2 applyVector(engine::Vec2 v) const {
        return {a * v.x + c * v.y, b * v.x + d * v.y};
    }

    // (this * inner)(p) = this(inner(p)).
    Affine operator*(const Affine& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    float determinant() const { return a * d - b * c; }
    // A degenerate map (scale 0) has no inverse; it maps everything to a point, so nothing hits.
    bool invertible() const { return std::fabs(determinant()) > 1e-9f; }
    Affine inverse() const {
        float det = determinant();
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    static Affine translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine rotationDegrees(float degrees) {
        engine::portable::SinCos r = engine::portable::sinCosDegrees(degrees);
        return {r.cos, r.sin, -r.sin, r.cos, 0, 0};
    }
};

}  // namespace ui
