#include "engine/runtime/Time.h"

#include <algorithm>

#include "engine/runtime/Engine.h"

namespace engine {

namespace {

TimeState* state() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->time() : nullptr;
}

}  // namespace

float Time::Delta() {
    const TimeState* t = state();
    if (!t) return 0.0f;
    return static_cast<float>(t->inFixedStep ? t->fixedDelta : t->delta);
}

float Time::UnscaledDelta() {
    const TimeState* t = state();
    return t ? static_cast<float>(t->unscaledDelta) : 0.0f;
}

float Time::Scale() {
    const TimeState* t = state();
    return t ? static_cast<float>(t->scale) : 1.0f;
}

void Time::SetScale(float scale) {
    // A NaN also ends up as 0, because std::max returns its first argument when the comparison is
    // false.
    if (TimeState* t = state()) t->scale = std::max(0.0f, scale);
}

float Time::FixedDelta() {
    const TimeState* t = state();
    // Without an engine this is 0.02, or 50 steps a second, so code that divides by the step still
    // gets a finite result.
    return t ? static_cast<float>(t->fixedDelta) : 0.02f;
}

void Time::SetFixedDelta(float seconds) {
    if (TimeState* t = state(); t && seconds > 0.0f) t->fixedDelta = seconds;
}

std::uint64_t Time::FrameCount() {
    const TimeState* t = state();
    return t ? t->frame : 0;
}

double Time::Elapsed() {
    const TimeState* t = state();
    return t ? t->time : 0.0;
}

double Time::RealElapsed() {
    const TimeState* t = state();
    return t ? t->unscaledTime : 0.0;
}

int Time::TargetFrameRate() {
    const TimeState* t = state();
    return t ? t->targetFrameRate : -1;
}

void Time::SetTargetFrameRate(int fps) {
    // Zero and all negative rates are stored as -1, so 0 and -30 both read back as -1.
    if (TimeState* t = state()) t->targetFrameRate = fps > 0 ? fps : -1;
}

}  // namespace engine
