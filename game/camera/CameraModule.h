#pragma once

// Makes the camera types and their automation known to the engine.
void RegisterCameraModule();
void RegisterCameraAutomation();
void RegisterEffectsAutomation();
void RegisterEnvironmentAutomation();
void RegisterEnvironmentContentRules();
