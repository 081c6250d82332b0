#include "game/level/PathSide.h"

int PathOptionOnSide(PathSide side, int pathCount) {
    if (pathCount <= 0) return -1;
    switch (pathCount) {
        case 1: return side == PathSide::Centre ? 0 : -1;
        case 2: return side == PathSide::Left ? 0 : side == PathSide::Right ? 1 : -1;
        case 3: return side == PathSide::Left ? 1 : side == PathSide::Centre ? 0 : 2;
        default: return static_cast<int>(side);  // more than three: the first three, left to right
    }
}
