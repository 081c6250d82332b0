/*
 * Builds this renderer's own material instances on first call, defaults for empty slots; later
 * calls don't reread sharedMaterials.
 */
#include "engine/MeshRenderer.h"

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

}  // namespace engine
