#pragma once

#include <string_view>

#include "engine/scene/Transform.h"

class TransformDeepChildExtension {
public:
    // The first transform named `aName`, breadth first from `aParent` itself
    // (so a shallow match wins over a deeper one); null when there is none.
    static engine::Transform* FindDeepChildBreadth(engine::Transform& aParent, std::string_view aName);
};
