#pragma once

namespace engine {

// Registers every service of the engine that runs without a window, in the
// order they build on each other: runtime, physics, anim, ui, render, audio,
// spline. Call once at start, before the first engine is made; again does nothing.
void RegisterStandardModules();

}  // namespace engine
