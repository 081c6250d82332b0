#pragma once

#include <cstdint>

#include "engine/core/TimeState.h"

namespace engine {

// Read access to the running engine's clock, for game code.
class Time {
public:
    // Scaled frame time; inside a fixed step, the fixed step.
    static float Delta();
    static float UnscaledDelta();
    static float Scale();
    static void SetScale(float scale);  // negative values are taken as 0
    static float FixedDelta();
    static void SetFixedDelta(float seconds);  // ignored unless > 0
    static std::uint64_t FrameCount();
    static double Elapsed();      // scaled seconds since start
    static double RealElapsed();  // unscaled seconds since start
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
