#pragma once

#include <map>
#include <vector>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/scene/Media.h"
#include "engine/core/Ref.h"

namespace engine {

class MaterialAsset;
struct Image;

// A renderer's own copy of a material, so changing it changes only that
// renderer. It has the colour properties of its asset; setting another
// colour changes nothing. Float settings of the shader's render state
// ("_Surface", "_ZWrite" ...) are kept whatever their name.
class MaterialInstance {
public:
    // The render queue that means the shader's own.
    static constexpr int kShaderRenderQueue = -1;

    MaterialInstance() = default;
    explicit MaterialInstance(const MaterialAsset& source);

    const std::string& shader() const { return shader_; }
    const std::string& sourcePath() const { return sourcePath_; }

    bool HasProperty(std::string_view name) const;
    // Black for a property the material does not have.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);

    // Empty for a texture the material does not have.
    Texture GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, Texture texture);
    // The picture of the base map ("_BaseMap"), loaded once; null without one.
    const Image* BaseMap() const;

    bool HasFloat(std::string_view name) const;
    // 0 for a float never set.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);

    // kShaderRenderQueue until set.
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    bool IsKeywordEnabled(std::string_view keyword) const;
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);

private:
    std::string shader_;
    std::string sourcePath_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    // Every keyword ever named, on or off: turning one off and on again (a
    // hit flash) makes no new text.
    struct Keyword {
        std::string name;
        bool on = true;
    };
    std::vector<Keyword> keywords_;
    Keyword* FindKeyword(std::string_view name);
    const Keyword* FindKeyword(std::string_view name) const;
    std::map<std::string, Texture, std::less<>> textures_;
    int renderQueue_ = kShaderRenderQueue;
    mutable const Image* baseMap_ = nullptr;
    mutable bool baseMapLooked_ = false;
};

}  // namespace engine
