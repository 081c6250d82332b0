#pragma once

namespace engine {

class Engine;

// An engine service that takes part in the frame (physics, navigation, audio,
// tweens ...). Systems run in the order they were added, after the components
// of the same phase.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void OnInput(Engine&) {}
    virtual void OnFixedStep(Engine&) {}
    virtual void OnUpdate(Engine&) {}
    virtual void OnLateUpdate(Engine&) {}
    virtual void OnEndOfFrame(Engine&) {}
    virtual void OnRender(Engine&) {}
};

}  // namespace engine
