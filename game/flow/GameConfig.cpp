// Compiles the registration of GameConfig and its setting records.
#include "game/flow/GameConfig.h"
