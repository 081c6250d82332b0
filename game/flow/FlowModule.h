#pragma once

// The flow subsystem's part of the game's registration: its managers and game data, its automation calls and the "gameState" dump section.
void RegisterFlowModule();
void RegisterFlowAutomation();
