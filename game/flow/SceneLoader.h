#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"

// In the first scene: opens the game scene (build index 1) once the
// publisher's services are ready.
class SceneLoader : public engine::Component {
public:
    static constexpr int kGameScene = 1;

    // Handler of the services' ready signal.
    void OnPellrowInitialized();

protected:
    void Awake() override;
    void OnDisable() override;
};
ENGINE_COMPONENT(SceneLoader)
