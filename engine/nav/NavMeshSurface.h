#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

namespace engine {

// Builds the engine's navigation mesh from the scene's colliders. The solid
// colliders of objects on `groundLayers` are the ground: a box gives its top
// face, a mesh its triangles. Those on `obstacleLayers` stand on it as holes,
// each the box around it (turned with its object when the object stands
// upright). Objects with a NavMeshObstacle are left to it, so they can be
// switched off at run time. Disabled colliders count for nothing, nor do
// inactive objects unless `includeInactiveObjects` (a fighting ground built
// while it is hidden).
class NavMeshSurface : public Component {
public:
    AssetRef<NavMeshSettings> settings;  // none: the defaults
    std::vector<std::string> groundLayers;
    std::vector<std::string> obstacleLayers;
    bool buildOnStart = false;
    bool includeInactiveObjects = false;

    // What Build would give the navigation system now.
    NavBuildInput Collect() const;
    // Replaces the engine's mesh; on failure the old one stays and the reason
    // is logged (a layer name the project does not know is reported too).
    NavBuildResult Build();

protected:
    void Start() override;
};
ENGINE_COMPONENT(NavMeshSurface, settings, groundLayers, obstacleLayers, buildOnStart, includeInactiveObjects)

}  // namespace engine
