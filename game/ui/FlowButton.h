#pragma once

#include "engine/Component.h"
#include "engine/Reflect.h"

// A placeholder screen's button that moves the run along; sits next to a
// HudButton and acts on its clicks.
class FlowButton : public engine::Component {
public:
    enum class FlowAction { Continue, ChoosePath, TogglePause, Retry, NextLevel };

    FlowAction action = FlowAction::Continue;
    int pathIndex = 0;  // for ChoosePath

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Act();
};
ENGINE_ENUM(FlowButton::FlowAction, Continue, ChoosePath, TogglePause, Retry, NextLevel)
ENGINE_COMPONENT(FlowButton, action, pathIndex)
