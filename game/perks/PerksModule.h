#pragma once

// The perks subsystem's part of the game's registration: the perk data.
void RegisterPerksModule();
