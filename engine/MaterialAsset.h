#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Reflect.h"

namespace engine {

struct MaterialColor {
    std::string name;  // shader property, such as "_BaseColor" or "_EmissionColor"
    Color value;
};
ENGINE_RECORD(MaterialColor, name, value)

// A material as content describes it: its shader, the colour properties the
// shader has with their values, and the keywords switched on.
class MaterialAsset : public DataAsset {
public:
    std::string shader = "Lit";
    std::vector<MaterialColor> colors;
    std::vector<std::string> keywords;
};
ENGINE_ASSET(MaterialAsset, shader, colors, keywords)

}  // namespace engine
