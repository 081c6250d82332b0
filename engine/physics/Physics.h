#pragma once

#include "engine/core/Math.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

// World physics settings of one engine.
class PhysicsSettings final : public EngineSystem {
public:
    static constexpr Vec3 kEarthGravity{0.0f, -9.81f, 0.0f};
    Vec3 gravity = kEarthGravity;
};

// The running engine's physics settings; without an engine, earth's gravity
// and changes are ignored.
struct Physics {
    static Vec3 gravity();
    static void setGravity(Vec3 value);
};

}  // namespace engine
