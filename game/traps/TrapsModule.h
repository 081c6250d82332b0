#pragma once

// The traps subsystem's part of the game's registration: trap health.
void RegisterTrapsModule();
