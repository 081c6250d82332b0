#pragma once

// The traps subsystem's part of the game's registration: the trap types, their tuning and the registry.
void RegisterTrapsModule();
