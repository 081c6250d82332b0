#pragma once

namespace TolvarLibrary::Core::EasingTools {

// Ease methods for the value animations.
class Easing {
public:
    static float EaseLinear(float x);
};

}  // namespace TolvarLibrary::Core::EasingTools
