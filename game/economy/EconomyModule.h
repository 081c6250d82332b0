#pragma once

// The economy subsystem's part of the game's registration: the player, train and resource data.
void RegisterEconomyModule();
