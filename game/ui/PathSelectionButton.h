#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Button.h"

// A button of the path selection screen standing for one path of the node;
// a click on its button announces that path.
class PathSelectionButton : public engine::Component {
public:
    int pathIndex = 0;
    engine::Event<int> OnClicked;  // with the path index

    void SetPathIndex(int index) { pathIndex = index; }
    int GetPathIndex() const { return pathIndex; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleClick();

    engine::Ref<engine::Button> button_;  // the one on this object
};
ENGINE_COMPONENT(PathSelectionButton, pathIndex)
