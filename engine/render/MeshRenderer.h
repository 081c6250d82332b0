#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MaterialInstance.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"

namespace engine {

struct MeshData;

// Draws a mesh with materials. Its materials are its own copies of the
// shared ones, made when first asked for, so changing them changes only this
// renderer.
class MeshRenderer : public Component {
public:
    std::string mesh;  // a built-in shape ("Cube", "Plane" ...) or a mesh file path
    std::vector<AssetRef<MaterialAsset>> sharedMaterials;

    std::vector<MaterialInstance>& materials();
    // Puts `material` in slot `index` (adding empty slots before it), as the
    // shared material and, once copies exist, as a fresh copy.
    void SetSharedMaterial(std::size_t index, MaterialAsset* material);
    // The built-in shape `mesh` names (looked up again only when it changes); null for none.
    const MeshData* ResolvedMesh() const;

private:
    std::vector<MaterialInstance> materials_;
    bool instanced_ = false;
    mutable std::string resolvedName_;
    mutable const MeshData* resolved_ = nullptr;
};
ENGINE_COMPONENT(MeshRenderer, mesh, sharedMaterials)

}  // namespace engine
