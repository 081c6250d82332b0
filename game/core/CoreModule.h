#pragma once

// The core subsystem's part of the game's registration: its pooling, physics and light tools.
void RegisterCoreModule();
