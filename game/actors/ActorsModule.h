#pragma once

// The actors subsystem's part of the game's registration: the weapons.
void RegisterActorsModule();
