#pragma once

namespace engine {

// A duration or delay as tweens keep it: negative and NaN read as zero.
inline double TweenSeconds(float seconds) { return seconds > 0.0f ? static_cast<double>(seconds) : 0.0; }

}  // namespace engine
