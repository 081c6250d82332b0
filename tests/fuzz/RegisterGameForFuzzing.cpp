// The fuzz targets that make engines start like the game does: with its types known.
#include "game/GameModule.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterGame();
    return 0;
}
