#pragma once

#include "engine/scene/Reflect.h"

enum class NodeType {
    PathChoice = 0,  // the player picks one of the node's paths
    JoinedRoom = 1,  // the node is one room that the paths lead into
    BossRoom = 2,    // the node is one boss room
};
ENGINE_ENUM(NodeType, PathChoice, JoinedRoom, BossRoom)
