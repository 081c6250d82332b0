#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Reflect.h"

// Where a background mesh sits under its parent: position, rotation as angles
// in degrees, and scale.
class Position_Preset : public engine::DataAsset {
public:
    engine::Vec3 Position{0.0f};
    engine::Vec3 Rotation{0.0f};
    engine::Vec3 Scale{1.0f};
};
ENGINE_ASSET(Position_Preset, Position, Rotation, Scale)
