#pragma once

#include "engine/Math.h"

namespace engine {

// World physics settings, shared by every engine of the process.
struct Physics {
    static Vec3 gravity() { return gravity_; }
    static void setGravity(Vec3 value) { gravity_ = value; }

private:
    static inline Vec3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace engine
