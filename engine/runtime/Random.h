#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// Seedable uniform random source (xoshiro128**, seeded through splitmix64).
// The same seed gives the same sequence on every platform.
class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();
    // Uniform in [0, 1).
    float Value();
    // Uniform in [min, max]; min when max <= min.
    float Range(float min, float max);
    // Uniform integer in [min, max); min when max <= min.
    int Range(int min, int max);
    Vec2 InsideUnitCircle();
    Vec3 InsideUnitSphere();
    Vec3 OnUnitSphere();

private:
    std::uint32_t s_[4] = {};
};

// The running engine's random source, for game code. Everything that draws at
// random goes through it so that a seed replays a run.
class Random {
public:
    static float Value();
    static float Range(float min, float max);
    static int Range(int min, int max);
    static Vec2 InsideUnitCircle();
    static Vec3 InsideUnitSphere();
    static Vec3 OnUnitSphere();
    static RandomSource& Source();
};

}  // namespace engine
