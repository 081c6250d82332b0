#pragma once

#include "engine/scene/Reflect.h"

// The train's upgradeable properties; its fields arrive with the subsystem that uses them.
class TrainData : public engine::DataAsset {};
ENGINE_ASSET(TrainData)
