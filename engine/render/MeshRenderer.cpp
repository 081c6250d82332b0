/*
 * Gives a mesh renderer its private material copies and its cached shape. Copies are made on the
 * first call to materials(); after that, edits made directly to sharedMaterials do not reach them,
 * but SetSharedMaterial updates both lists.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Mesh.h"

namespace engine {

std::vector<MaterialInstance>& MeshRenderer::materials() {
    if (!instanced_) {
        instanced_ = true;
        for (const auto& shared : sharedMaterials) {
            materials_.push_back(shared ? MaterialInstance(*shared) : MaterialInstance());
        }
    }
    return materials_;
}

void MeshRenderer::SetSharedMaterial(std::size_t index, MaterialAsset* material) {
    if (sharedMaterials.size() <= index) sharedMaterials.resize(index + 1);
    sharedMaterials[index] = material;
    if (!instanced_) return;
    // Growing the list can move the copies, so references into it must not be kept across this
    // call.
    if (materials_.size() <= index) materials_.resize(index + 1);
    materials_[index] = material ? MaterialInstance(*material) : MaterialInstance();
}

const MeshData* MeshRenderer::ResolvedMesh() const {
    if (!resolved_ || resolvedName_ != mesh) {
        resolvedName_ = mesh;
        resolved_ = BuiltInMesh(mesh);
    }
    return resolved_;
}

}  // namespace engine
