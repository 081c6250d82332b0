#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/core/MagnetItem.h"

namespace TolvarLibrary::Tools::Physics {

// Pulls the objects of chosen layers that come near, faster the longer they
// are pulled, and destroys them when they arrive. Only objects present when
// the magnet starts are pulled.
class Magnet : public engine::Component {
public:
    // Bit n set: objects on layer n are pulled (the low 32 bits count).
    std::int64_t layerMask = 0xFFFFFFFF;
    bool enableMagnet = false;
    float distanceToMagnet = 5.0f;   // pulled when nearer than this
    float distanceToDestroy = 0.1f;  // destroyed when nearer than this
    float speedMagnet = 3.0f;
    float speedIncreaseMagnet = 0.1f;  // added to an object's speed each frame it is pulled

    std::vector<MagnetItem> items;

protected:
    void Start() override;
    void Update() override;

private:
    bool Attracts(const engine::GameObject& object) const;
};

ENGINE_COMPONENT(Magnet, layerMask, enableMagnet, distanceToMagnet, distanceToDestroy, speedMagnet, speedIncreaseMagnet)

}  // namespace TolvarLibrary::Tools::Physics
