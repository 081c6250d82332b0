#pragma once

#include "engine/scene/Reflect.h"

// The resources the player collects; its fields arrive with the subsystem that uses them.
class ResourcesData : public engine::DataAsset {};
ENGINE_ASSET(ResourcesData)
