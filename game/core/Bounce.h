#pragma once

#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Routine.h"
#include "game/core/TolvarOperation.h"

namespace TolvarLibrary::Core::Actions {

// A scale bounce of a transform: from startValue to value1 over duration1,
// then on to value2 over duration2.
class Bounce : public TolvarOperation {
public:
    engine::Vec3 startValue{0.0f};
    engine::Vec3 value1{0.0f};
    engine::Vec3 value2{0.0f};
    // The object whose transform bounces; the bounce ends quietly once it is gone.
    engine::Ref<engine::GameObject> target;
    float duration1 = 0.0f;
    float duration2 = 0.0f;
    float delay = 0.0f;
    std::function<void()> OnComplete;  // may be empty

    Bounce() = default;
    // value2 is the target's scale now; so is startValue, or zero when `startFromZero`.
    Bounce(engine::Transform& target, engine::Vec3 value1, float duration1, float duration2, float delay,
           EaseMethod easeMethod, std::function<void()> onComplete, bool startFromZero = false);

    // The animation as a routine, running on its own copy of this action.
    engine::Routine Execute() const;

private:
    static engine::Routine Run(Bounce action);
};

}  // namespace TolvarLibrary::Core::Actions
