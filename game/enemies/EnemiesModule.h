#pragma once

// The enemies subsystem's part of the game's registration: the enemy catalogue, its kill calls and the "kills" dump section, and its content rules;
// the hazards (acid, blasts, explosive props) and their "hazards" dump section; the loot in flight ("loot").
void RegisterEnemiesModule();
void RegisterEnemyAutomation();
void RegisterHazardAutomation();
void RegisterLootAutomation();
void RegisterEnemyContentRules();
