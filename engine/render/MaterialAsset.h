#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"

namespace engine {

struct MaterialColor {
    std::string name;  // shader property, such as "_BaseColor" or "_EmissionColor"
    Color value;
};
ENGINE_RECORD(MaterialColor, name, value)

struct MaterialTexture {
    std::string name;  // shader property, such as "_BaseMap"
    Texture texture;   // a PNG file under the content root
};
ENGINE_RECORD(MaterialTexture, name, texture)

// A material as content describes it: its shader, the colour properties the
// shader has with their values, and the keywords switched on.
class MaterialAsset : public DataAsset {
public:
    std::string shader = "Lit";
    std::vector<MaterialColor> colors;
    std::vector<std::string> keywords;
    std::vector<MaterialTexture> textures;
};
ENGINE_ASSET(MaterialAsset, shader, colors, keywords, textures)

}  // namespace engine
