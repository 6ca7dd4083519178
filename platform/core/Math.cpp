/*
 * Splits two vectors into unit directions and lengths, blends each separately and multiplies them
 * back together, falling back to plain interpolation when a vector is nearly zero or the angle is
 * tiny.
 */
#include "platform/core/Math.hpp"

namespace platform {

Vec3 slerp(const Vec3& a, const Vec3& b, float t) {
    t = clamp01(t);
    const float la = a.length();
    const float lb = b.length();
    if (la < 1e-6f || lb < 1e-6f) return lerp(a, b, t);
    const Vec3 ua = a * (1.0f / la);
    const Vec3 ub = b * (1.0f / lb);
    // Rounding can push the product just past 1, where acos gives NaN.
    const float dot = std::clamp(ua.x * ub.x + ua.y * ub.y + ua.z * ub.z, -1.0f, 1.0f);
    const float theta = std::acos(dot);
    const float length = la + (lb - la) * t;
    if (theta < 1e-5f) return lerp(ua, ub, t) * length;
    Vec3 axisDir;
    if (theta > 3.14159f - 1e-4f) {
        // Opposite directions: turn through any axis perpendicular to a.
        Vec3 perp = std::fabs(ua.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        const float d = perp.x * ua.x + perp.y * ua.y + perp.z * ua.z;
        perp = perp - ua * d;
        axisDir = perp * (1.0f / perp.length());
    } else {
        // Removing ub's part along ua leaves the perpendicular direction to turn towards.
        axisDir = ub - ua * dot;
        axisDir = axisDir * (1.0f / axisDir.length());
    }
    const float angle = theta * t;
    // From (2,0,0) to (0,4,0) at t 0.5, the angle is 45 degrees and the length 3, giving about
    // (2.12, 2.12, 0).
    const Vec3 dir = ua * std::cos(angle) + axisDir * std::sin(angle);
    return dir * length;
}

}  // namespace platform
