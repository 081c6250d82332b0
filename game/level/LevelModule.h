#pragma once

// The level subsystem's part of the game's registration: its level, path and room types, its automation calls, the "level" dump section and its content rules.
void RegisterLevelModule();
void RegisterLevelAutomation();
void RegisterLevelContentRules();
