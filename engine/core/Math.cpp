/*
 * Converts between Euler angles and quaternions, builds, steps and compares rotations, and routes
 * trigonometry through double. ToEuler reads its angles from the matrix of the product FromEuler
 * builds, so a change to the order in one must be made in the other.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    // A tiny negative angle such as -1e-6 rounds to exactly 360 when 360 is added; this brings it
    // back to 0, keeping the result below 360.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

Quat FromEuler(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, kRight);
    const Quat qy = glm::angleAxis(r.y, kUp);
    const Quat qz = glm::angleAxis(r.z, kForward);
    return qy * qx * qz;
}

Vec3 ToEuler(const Quat& q) {
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back from its entries.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]
    const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = Asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Both pairs of entries below are scaled by the cosine of X, which nears zero as X nears 90
    // degrees either way, leaving Y and Z undefined. The limit is reached about a quarter of a
    // degree short of that.
    if (std::abs(sinX) < 0.99999f) {
        y = Atan2(m[2][0], m[2][2]);
        z = Atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold all turning about the vertical into Y.
        y = Atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    // The dot product is the cosine of half the angle between the rotations. Its absolute value
    // picks the short way round, and the cap keeps rounding from pushing Acos out of its domain.
    // For a quarter turn it is 0.7071, giving 90 degrees, so a 30 degree step slerps by a third.
    const float cosHalf = std::min(1.0f, std::abs(glm::dot(from, to)));
    const float angle = glm::degrees(2.0f * Acos(cosHalf));
    // Tested before the step's sign, so rotations that already agree give `to` even for a zero
    // step, and the division below never sees a zero angle.
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    if (maxDegrees <= 0.0f) return from;
    return glm::normalize(Slerp(from, to, maxDegrees / angle));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return IdentityQuat();
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Forward parallel to up: use another axis as the up hint.
        r = glm::cross(std::abs(f.z) < 0.9f ? kForward : kRight, f);
    }
    r = glm::normalize(r);
    // This order keeps the basis right-handed, as quat_cast needs: forward +Z with up +Y gives
    // right +X and up +Y.
    const Vec3 u = glm::cross(f, r);
    glm::mat3 basis;
    basis[0] = r;
    basis[1] = u;
    basis[2] = f;
    return glm::normalize(glm::quat_cast(basis));
}

bool SameRotation(const Quat& a, const Quat& b, float tolerance) {
    // The tolerance applies to the cosine of half the angle, not to degrees: 1e-5 accepts
    // rotations about half a degree apart.
    return std::abs(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) - 1.0f) <= tolerance;
}

float Atan2(float y, float x) { return float(std::atan2(double(y), double(x))); }
float Acos(float x) { return float(std::acos(double(x))); }
float Asin(float x) { return float(std::asin(double(x))); }
float Tan(float x) { return float(std::tan(double(x))); }

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return Quat(glm::slerp(glm::dquat(a), glm::dquat(b), double(t)));
}

}  // namespace engine
