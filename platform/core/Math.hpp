#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

// A 2-D size or point in canvas units.
struct Vec2 {
    float x = 0, y = 0;
};

// A position, scale or set of Euler angles; canvas units, y pointing up, origin at the canvas centre.
struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vec3& o) const { return x == o.x && y == o.y && z == o.z; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

// An RGBA colour with components from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Builds a colour from 0-255 components, the way artists write them.
constexpr Color rgb(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
}

// Adds without wrapping past the int range: stored counts come from a file that may have been
// tampered with, and a sum that wraps would turn a fortune into a debt.
inline int addClamped(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Clamps t into 0..1.
inline float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }

// Distance between two points.
inline float distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }

// Linear interpolation with t clamped to 0..1.
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    t = clamp01(t);
    return a + (b - a) * t;
}

// Spherical interpolation of two vectors taken from the origin: the direction turns by the fraction
// t of the angle between them and the length changes linearly. t is clamped to 0..1.
Vec3 slerp(const Vec3& a, const Vec3& b, float t);

}  // namespace platform
