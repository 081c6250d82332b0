/*
 * Supplies the frame time for an engine without a window: a constant step, with optional sleeping
 * to hold frames to a real-time rate.
 */
#include <chrono>
#include <thread>

#include "engine/runtime/Engine.h"
#include "engine/runtime/Platform.h"

namespace engine {

namespace {

double MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(double frameTime, bool paced, Vec2 screenSize)
    : frameTime_(frameTime > 0.0 ? frameTime : 1.0 / 60.0),
      paced_(paced),
      screenSize_(screenSize.x > 0.0f && screenSize.y > 0.0f ? screenSize : kDefaultScreen) {}

double HeadlessPlatform::NextFrameDelta(const Engine& engine) {
    if (paced_) {
        const int fps = engine.time().targetFrameRate;
        const double interval = fps > 0 ? 1.0 / fps : frameTime_;
        const double now = MonotonicSeconds();
        // A negative deadline, or one missed by over a second, restarts the schedule from now
        // instead of rushing frames to catch up.
        if (nextDeadline_ < 0.0 || now - nextDeadline_ > 1.0) nextDeadline_ = now;
        if (nextDeadline_ > now) std::this_thread::sleep_for(std::chrono::duration<double>(nextDeadline_ - now));
        nextDeadline_ += interval;
    }
    // Pacing changes only the wait, not the step the game advances by.
    return frameTime_;
}

}  // namespace engine
