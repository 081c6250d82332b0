#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/core/Math.h"

namespace {

using engine::Quat;
using engine::Vec3;

std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Inputs where the C library's float functions round the last bit the other
// way; the right results were worked out in double precision.
TEST(PortableMath, TrigonometryGivesTheCorrectlyRoundedBits) {
    struct Case {
        const char* name;
        float result;
        float expected;
    };
    const Case cases[] = {
        {"atan2", engine::Atan2(-0x1.9deb86p+3f, -0x1.6p+2f), -0x1.f90bf8p+0f},
        {"atan2", engine::Atan2(-0x1.988312p+3f, -0x1.6p+2f), -0x1.fa43cp+0f},
        {"acos", engine::Acos(-0x1.99728p-4f), 0x1.abc1d2p+0f},
        {"acos", engine::Acos(-0x1.98ddp-4f), 0x1.abb86ep+0f},
        {"asin", engine::Asin(-0x1.998c8p-4f), -0x1.9a3bfcp-4f},
        {"asin", engine::Asin(-0x1.996cp-4f), -0x1.9a1b52p-4f},
        {"tan", engine::Tan(-0x1.8cb99ap+1f), 0x1.59bb4ep-5f},
        {"tan", engine::Tan(-0x1.8b3d14p+1f), 0x1.b9153ep-5f},
    };
    for (const Case& c : cases) EXPECT_EQ(Bits(c.result), Bits(c.expected)) << c.name << " gave " << c.result;
}

float Yaw(const Quat& q) {
    const Vec3 forward = q * engine::kForward;
    return glm::degrees(engine::Atan2(forward.x, forward.z));
}

TEST(PortableMath, SlerpBlendsTheShortWayRoundFromEndToEnd) {
    const Quat from = engine::FromEuler({0.0f, 0.0f, 0.0f});
    const Quat to = engine::FromEuler({0.0f, 90.0f, 0.0f});
    EXPECT_TRUE(engine::SameRotation(engine::Slerp(from, to, 0.0f), from));
    EXPECT_TRUE(engine::SameRotation(engine::Slerp(from, to, 1.0f), to));
    EXPECT_NEAR(Yaw(engine::Slerp(from, to, 0.5f)), 45.0f, 1e-3f);
    // -q is the same rotation: the blend must not go 270 degrees the other way.
    EXPECT_NEAR(Yaw(engine::Slerp(from, -to, 0.5f)), 45.0f, 1e-3f);
    // Nearly equal rotations blend without dividing by a vanishing sine.
    const Quat near = engine::FromEuler({0.0f, 1e-4f, 0.0f});
    EXPECT_TRUE(engine::SameRotation(engine::Slerp(from, near, 0.5f), from, 1e-6f));
}

}  // namespace
