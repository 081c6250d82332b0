/*
 * Returns progress unchanged and unclamped: 0.25 gives 0.25.
 */
#include "game/core/Easing.h"

namespace TolvarLibrary::Core::EasingTools {

float Easing::EaseLinear(float x) { return x; }

}  // namespace TolvarLibrary::Core::EasingTools
