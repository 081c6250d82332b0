#include "app/Backend.h"

namespace railguard {

// A build without the desktop's libraries: no window, no picture, no sound.
Backend DesktopBackend() { return {}; }

}  // namespace railguard
