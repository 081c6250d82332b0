#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "game/level/PathSide.h"

// A placeholder screen's button that moves the run along; sits next to a
// HudButton and acts on its clicks.
class FlowButton : public engine::Component {
public:
    enum class FlowAction { StartRun, ChoosePath, Go, EndRoom, TogglePause, Retry, NextLevel };

    FlowAction action = FlowAction::StartRun;
    PathSide pathSide = PathSide::Centre;  // for ChoosePath

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Act();
};
ENGINE_ENUM(FlowButton::FlowAction, StartRun, ChoosePath, Go, EndRoom, TogglePause, Retry, NextLevel)
ENGINE_COMPONENT(FlowButton, action, pathSide)
