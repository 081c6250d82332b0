#pragma once

#include <cstdint>

namespace engine {

// Clock state of one engine, advanced once per frame by the frame loop.
struct TimeState {
    double delta = 0.0;          // scaled frame time
    double unscaledDelta = 0.0;  // real frame time
    double scale = 1.0;
    double fixedDelta = 0.02;
    double maxDelta = 1.0 / 3.0;  // longest frame the clocks accept after a stall
    double time = 0.0;            // scaled seconds since start
    double unscaledTime = 0.0;    // real seconds since start
    double fixedTime = 0.0;
    double fixedAccumulator = 0.0;
    std::uint64_t frame = 0;
    int targetFrameRate = -1;  // -1: as fast as the platform allows
    bool inFixedStep = false;

    void BeginFrame(double realDelta);
};

}  // namespace engine
