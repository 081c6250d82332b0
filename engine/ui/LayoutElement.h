#pragma once

#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Reflect.h"

namespace engine {

class UiRect;

// What a child of a layout group asks for, in canvas units; a negative value
// leaves that size unset. With `ignoreLayout` the groups leave it where it is.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};
ENGINE_COMPONENT(LayoutElement, ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth,
                 flexibleHeight)

// A rect's sizes along one axis for the group around it: the least it takes,
// what it would like, and its share of any room left (0: none).
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

// From the rect's own layout group (what its children need) and its layout
// element, which wins where it sets a value; axis 0 is the width, 1 the height.
LayoutSizes LayoutSizesOf(const UiRect& rect, int axis, Vec2 screen);

}  // namespace engine
