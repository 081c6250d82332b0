#pragma once

// The traps subsystem's part of the game's registration: the trap types, their
// tuning, the registry, its calls and the "traps" dump section.
void RegisterTrapsModule();
void RegisterTrapAutomation();
