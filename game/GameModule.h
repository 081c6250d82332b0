#pragma once

// The game's one entry point: registers the engine's standard modules, then the
// game's component and asset types, automation calls, dump sections and content
// rules, subsystem by subsystem. Call once at start, before the first engine is
// made; calling it again does nothing.
void RegisterGame();
