/*
 * Holds the editable state of one material: colours, textures, floats and keywords, copied out of
 * an asset and then independent of it. Colours are a closed set fixed at construction, while
 * textures, floats and keywords accept new names. The base map is resolved through FindImage on
 * first use and remembered until a texture is set.
 */
#include "engine/render/MaterialInstance.h"

#include "engine/render/Image.h"
#include "engine/render/MaterialAsset.h"

namespace engine {

MaterialInstance::MaterialInstance(const MaterialAsset& source)
    : shader_(source.shader), sourcePath_(source.path()) {
    for (const std::string& keyword : source.keywords) EnableKeyword(keyword);
    // These names decide what HasProperty and SetColor accept from now on. If a name is listed
    // twice, the later value wins.
    for (const MaterialColor& color : source.colors) colors_[color.name] = color.value;
    for (const MaterialTexture& texture : source.textures) textures_[texture.name] = texture.texture;
}

Texture MaterialInstance::GetTexture(std::string_view name) const {
    const auto found = textures_.find(name);
    return found == textures_.end() ? Texture() : found->second;
}

void MaterialInstance::SetTexture(std::string_view name, Texture texture) {
    textures_[std::string(name)] = texture;
    // Cleared for every name, not just the base map's; the next BaseMap call then costs one more
    // lookup in the image cache.
    baseMapLooked_ = false;
}

const Image* MaterialInstance::BaseMap() const {
    // The flag is separate from the pointer so that a missing picture, remembered as null, is not
    // looked up on each call.
    if (!baseMapLooked_) {
        const Texture map = GetTexture("_BaseMap");
        baseMap_ = map ? FindImage(map.path()) : nullptr;
        baseMapLooked_ = true;
    }
    return baseMap_;
}

bool MaterialInstance::HasProperty(std::string_view name) const { return colors_.find(name) != colors_.end(); }

Color MaterialInstance::GetColor(std::string_view name) const {
    const auto found = colors_.find(name);
    return found == colors_.end() ? Color{0.0f, 0.0f, 0.0f, 1.0f} : found->second;
}

void MaterialInstance::SetColor(std::string_view name, Color value) {
    if (const auto found = colors_.find(name); found != colors_.end()) found->second = value;
}

bool MaterialInstance::HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

float MaterialInstance::GetFloat(std::string_view name) const {
    const auto found = floats_.find(name);
    return found == floats_.end() ? 0.0f : found->second;
}

void MaterialInstance::SetFloat(std::string_view name, float value) {
    // Finding first lets an existing setting change without building a string for its key.
    if (const auto found = floats_.find(name); found != floats_.end()) {
        found->second = value;
    } else {
        floats_.emplace(name, value);
    }
}

MaterialInstance::Keyword* MaterialInstance::FindKeyword(std::string_view name) {
    // The returned pointer is good only until keywords_ grows.
    for (Keyword& k : keywords_) {
        if (k.name == name) return &k;
    }
    return nullptr;
}

const MaterialInstance::Keyword* MaterialInstance::FindKeyword(std::string_view name) const {
    // The other overload must stay read-only, since this one runs it on a const object.
    return const_cast<MaterialInstance*>(this)->FindKeyword(name);
}

bool MaterialInstance::IsKeywordEnabled(std::string_view keyword) const {
    const Keyword* k = FindKeyword(keyword);
    return k && k->on;
}

void MaterialInstance::EnableKeyword(std::string_view keyword) {
    if (Keyword* k = FindKeyword(keyword)) k->on = true;
    else keywords_.push_back({std::string(keyword), true});
}

void MaterialInstance::DisableKeyword(std::string_view keyword) {
    // An unknown keyword already counts as off, so no entry is made.
    if (Keyword* k = FindKeyword(keyword)) k->on = false;
}

}  // namespace engine
