#pragma once

// The actors subsystem's part of the game's registration: the weapons and the train.
void RegisterActorsModule();
void RegisterTrainAutomation();
