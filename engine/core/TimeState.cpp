/*
 * Clamps each frame's real time before scaling it, so by default a one-second stall advances
 * unscaledTime by a third of a second.
 */
#include "engine/core/TimeState.h"

#include <algorithm>

namespace engine {

void TimeState::BeginFrame(double realDelta) {
    unscaledDelta = std::clamp(realDelta, 0.0, maxDelta);
    delta = unscaledDelta * scale;
    ++frame;
    time += delta;
    unscaledTime += unscaledDelta;
}

}  // namespace engine
