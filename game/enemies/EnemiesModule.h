#pragma once

// The enemies subsystem's part of the game's registration: the enemy catalogue, its kill calls and the "kills" dump section, and its content rules.
void RegisterEnemiesModule();
void RegisterEnemyAutomation();
void RegisterEnemyContentRules();
