/*
 * Makes smooth, repeatable camera shake by hashing whole-numbered lattice points and easing
 * between neighbours. Update moves one shared phase forward, and both offsets sample it on
 * separate channels, so the axes move independently.
 */
#include "engine/render/CameraNoise.h"

#include <cmath>

#include "engine/runtime/Time.h"

namespace engine {

namespace {

// A value in [-1, 1] for each lattice point of a channel.
float LatticeValue(int seed, int channel, std::int64_t cell) {
    std::uint64_t h = static_cast<std::uint64_t>(cell) * 0x9E3779B97F4A7C15ull;
    h ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) << 8) + static_cast<std::uint64_t>(channel) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    h ^= h >> 29;
    // The top 24 bits fit a float exactly; dividing by 2^23 gives [0, 2), so the result never
    // reaches 1.
    return static_cast<float>(h >> 40) / static_cast<float>(1ull << 23) - 1.0f;
}

}  // namespace

float CameraNoise::Sample(int seed, int channel, double phase) {
    // Floor, not truncation, keeps the fraction from going negative: phase -0.25 lies in cell -1
    // at f = 0.75.
    const double floor = std::floor(phase);
    const auto cell = static_cast<std::int64_t>(floor);
    const float f = static_cast<float>(phase - floor);
    const float s = f * f * (3.0f - 2.0f * f);
    const float a = LatticeValue(seed, channel, cell), b = LatticeValue(seed, channel, cell + 1);
    return a + (b - a) * s;
}

void CameraNoise::Update() {
    if (Shaking()) phase_ += static_cast<double>(Time::Delta() * frequency * frequencyGain);
}

Vec3 CameraNoise::PositionOffset() const {
    if (!Shaking()) return Vec3(0.0f);
    return amplitudeGain * positionAmplitude *
           Vec3(Sample(seed, 0, phase_), Sample(seed, 1, phase_), Sample(seed, 2, phase_));
}

// Channels 3 to 5 keep the rotation from repeating the position's noise.
Quat CameraNoise::RotationOffset() const {
    if (!Shaking()) return IdentityQuat();
    return FromEuler(amplitudeGain * rotationAmplitude *
                     Vec3(Sample(seed, 3, phase_), Sample(seed, 4, phase_), Sample(seed, 5, phase_)));
}

}  // namespace engine
