#pragma once

// The perks subsystem's part of the game's registration: the perk catalogue,
// its calls and the "perks" dump section, and its content rules.
void RegisterPerksModule();
void RegisterPerkAutomation();
void RegisterPerkContentRules();
