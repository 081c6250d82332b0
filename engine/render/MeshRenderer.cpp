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

const MeshData* MeshRenderer::ResolvedMesh() const {
    if (!resolved_ || resolvedName_ != mesh) {
        resolvedName_ = mesh;
        resolved_ = BuiltInMesh(mesh);
    }
    return resolved_;
}

}  // namespace engine
