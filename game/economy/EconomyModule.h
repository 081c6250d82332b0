#pragma once

// The economy subsystem's part of the game's registration: upgrade data,
// resources, their checks and what scripted runs can reach.
void RegisterEconomyModule();
void RegisterEconomyAutomation();
void RegisterEconomyContentRules();
