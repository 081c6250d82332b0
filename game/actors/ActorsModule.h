#pragma once

// The actors subsystem's part of the game's registration: the weapons, the train and the player.
void RegisterActorsModule();
void RegisterTrainAutomation();
void RegisterPlayerAutomation();
void RegisterProjectileAutomation();
void RegisterWeaponsAutomation();
