/*
 * Tests a path's room list; the emptiness check matters because all_of accepts an empty list.
 */
#include "game/level/PathData.h"

#include <algorithm>

bool PathData::ValidatePath() const {
    return !rooms.empty() && std::all_of(rooms.begin(), rooms.end(), [](const auto& room) { return bool(room); });
}
