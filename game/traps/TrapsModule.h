#pragma once

// The traps subsystem's part of the game's registration: the trap types, their
// tuning and its content rule, the registry, its calls and the "traps" dump
// section.
void RegisterTrapsModule();
void RegisterTrapAutomation();
void RegisterTrapContentRules();
