#pragma once

#include <vector>

#include "engine/scene/Reflect.h"

// One row of a SetOfValues formula: the values (or costs) of one market level.
struct ValueField {
    std::vector<float> value;
};
ENGINE_RECORD(ValueField, value)
