#pragma once

// The perks subsystem's part of the game's registration: the perk catalogue,
// its calls and the "perks" dump section, its content rules, and the lucky
// room's chest with its "chest" dump section.
void RegisterPerksModule();
void RegisterPerkAutomation();
void RegisterPerkContentRules();
void RegisterChestAutomation();
