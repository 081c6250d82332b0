#pragma once

// The ui subsystem's part of the game's registration: its screens and display elements, its automation calls and the "ui" dump section.
void RegisterUiModule();
void RegisterUiAutomation();
