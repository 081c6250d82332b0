#pragma once

#include <string>

#include "engine/scene/Reflect.h"
#include "game/level/NodeType.h"

// Where the player stands in the level. A new one starts reset.
struct LevelProgress {
    // Current position
    int currentNodeIndex = 0;
    int selectedPathIndex = -1;  // -1: no path chosen
    // -2: at the node's start point. On a path choice 0..n-1 is a room of the
    // chosen path and n its end point; on a joined or boss node 0 is the room
    // and 1 its end point.
    int currentRoomIndex = -2;
    std::string currentNodeName;
    NodeType currentNodeType = NodeType::PathChoice;
    std::string currentPathName;
    std::string currentRoomName;
    std::string currentPositionDescription;

    // Progress info
    bool isInRoom = false;
    bool isAtStartPoint = true;
    bool isAtEndPoint = false;
    bool canProgress = false;
    bool levelCompleted = false;

    void Reset() { *this = LevelProgress(); }
};
ENGINE_RECORD(LevelProgress, currentNodeIndex, selectedPathIndex, currentRoomIndex, currentNodeName, currentNodeType,
              currentPathName, currentRoomName, currentPositionDescription, isInRoom, isAtStartPoint, isAtEndPoint,
              canProgress, levelCompleted)
