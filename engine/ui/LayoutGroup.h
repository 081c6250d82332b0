#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Reflect.h"

namespace engine {

class UiRect;

// Room kept free inside a layout group's edges, in canvas units.
struct LayoutPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};
ENGINE_RECORD(LayoutPadding, left, right, top, bottom)

// Where children that leave room sit in their group.
enum class LayoutAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
ENGINE_ENUM(LayoutAlignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
            LowerCenter, LowerRight)

// Places its object's children: the active ones with a rect that do not
// ignore layout, in sibling order. It pins each to its own top-left corner
// and sets its offset and size (its pivot stays). It rebuilds before the frame
// is drawn when its children, its size or the screen changed since its last
// build, and when marked through the LayoutRebuilder.
class LayoutGroup : public Component {
public:
    LayoutPadding padding;
    LayoutAlignment childAlignment = LayoutAlignment::UpperLeft;

    // Places the children now, for a screen of this size.
    void Rebuild(Vec2 screen);
    bool NeedsRebuild(Vec2 screen) const;

    // What its children need along an axis (0 width, 1 height), padding included.
    virtual float MinSize(int axis, Vec2 screen) const = 0;
    virtual float PreferredSize(int axis, Vec2 screen) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<UiRect*> LayoutChildren() const;
    template <class Visit>
    void ForEachLayoutChild(Visit&& visit) const;
    // `size`: the group's rect in its children's canvas units.
    virtual void Arrange(Vec2 size, const std::vector<UiRect*>& children, Vec2 screen) = 0;
    // `position`: of the child's top-left corner from the group's, in canvas units.
    static void Place(UiRect& child, Vec2 position, Vec2 size);
    // 0, 0.5 or 1 across and down.
    Vec2 AlignmentFraction() const;
    float PaddingAlong(int axis) const {
        return axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    }
    float PaddingBefore(int axis) const { return axis == 0 ? padding.left : padding.top; }

private:
    std::vector<ObjectId> builtChildren_;
    Vec2 builtSize_{0.0f};
    Vec2 builtScreen_{0.0f};
    bool built_ = false;
};

}  // namespace engine
