#pragma once

#include "engine/scene/Reflect.h"

// Where a path lies on screen at a path-choice node.
enum class PathSide { Left = 0, Centre = 1, Right = 2 };
ENGINE_ENUM(PathSide, Left, Centre, Right)

// The path option shown on `side` for a node with `pathCount` options, or -1
// when that side shows none. The node configurator lays three options out as
// centre, left, right and two as left, right.
int PathOptionOnSide(PathSide side, int pathCount);
