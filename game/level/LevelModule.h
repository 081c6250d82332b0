#pragma once

// The level subsystem's part of the game's registration: its level, path and room types, its automation calls, the "level" and "room" dump sections and its content rules.
void RegisterLevelModule();
void RegisterLevelAutomation();
void RegisterRoomAutomation();
void RegisterLevelContentRules();
