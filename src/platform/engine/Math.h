/*
 * Small value types for 2D and 3D vectors and colours, with arithmetic done member by member, plus
 * the factors between degrees and radians. Vectors too short to have a direction give zero from
 * normalized and angle instead of a division by almost nothing. Equality compares the floats
 * exactly, without a tolerance.
 */
#pragma once

#include <cmath>

#include "platform/base/PortableMath.h"

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root where lengths are only compared: (3, 4) gives 25, against a length of
    // 5.
    constexpr float sqrLength() const { return x * x + y * y; }
    // The unit vector, or zero for a vector too short to have a direction.
    Vec2 normalized() const {
        float l = length();
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    // The unsigned angle between two directions in degrees (0 to 180); 0 when either is too
    // short to have a direction.
    static float angle(Vec2 from, Vec2 to) {
        // One root of the multiplied squares equals the product of both lengths. For (1, 0) and
        // (0, 2) it is sqrt(1 * 4) = 2, the dot product is 0, and the result is 90 degrees.
        float root = std::sqrt(from.sqrLength() * to.sqrLength());
        if (root < 1e-15f) return 0;
        float c = dot(from, to) / root;
        // Rounding can push the cosine of parallel vectors just past 1, where an arc cosine is
        // undefined.
        c = c < -1 ? -1 : (c > 1 ? 1 : c);
        return portable::acos(c) * 57.29578f;
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit, so a Vec2 can be passed where a Vec3 is expected; its z becomes 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const {
        float l = length();
        return l > 1e-5f ? Vec3{x / l, y / l, z / l} : Vec3{};
    }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 57.29578f;

}  // namespace engine
