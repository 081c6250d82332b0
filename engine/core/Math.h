#pragma once

// Vector types and the few conversions the engine needs.
// World axes: +X right, +Y up, +Z forward. Angles in content are degrees.

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 kForward{0.0f, 0.0f, 1.0f};

inline Quat IdentityQuat() { return Quat(1.0f, 0.0f, 0.0f, 0.0f); }

// Rotation from Euler angles in degrees, applied Z first, then X, then Y.
Quat FromEuler(const Vec3& degrees);
// Euler angles in degrees (each in [0, 360)) that FromEuler turns back into q.
Vec3 ToEuler(const Quat& q);

// Rotation whose forward axis points along `forward` with `up` as near to up as it can be.
// A zero forward gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);

// `from` turned towards `to` the short way round by at most `maxDegrees`
// (`to` itself once it is that near; `from` for a step of 0 or less).
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

// True when the two rotations turn every vector the same way (q and -q are one rotation).
bool SameRotation(const Quat& a, const Quat& b, float tolerance = 1e-5f);

// Float functions that give the same bits on every processor. The C library's
// float versions (atan2f, acosf, asinf, tanf ...) differ between x86-64 and
// ARM64 in the last bit, which is enough to part two replays of one run; these
// work in double, whose results agree, and round once. Game code calls these,
// never the std:: or glm:: float ones.
float Atan2(float y, float x);
float Acos(float x);
float Asin(float x);
float Tan(float x);
// From a towards b the short way round: a at t = 0, b at t = 1.
Quat Slerp(const Quat& a, const Quat& b, float t);

}  // namespace engine
