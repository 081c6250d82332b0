#pragma once

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/scene/Reflect.h"

namespace engine {

// Lays its children out in one row or column, `spacing` apart inside the
// padding. A group that controls its children's size along an axis gives them
// their layout sizes (see LayoutElement); one that does not keeps their own.
// Force-expanded children share the room left along the row, and fill the
// group across it. Children that leave room sit by `childAlignment`.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    float MinSize(int axis, Vec2 screen) const override;
    float PreferredSize(int axis, Vec2 screen) const override;

protected:
    // `axis`: 0 lays out along a row, 1 down a column.
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}

    void Arrange(Vec2 size, const std::vector<UiRect*>& children, Vec2 screen) override;

private:
    LayoutSizes ChildSizes(const UiRect& child, int axis, Vec2 screen) const;
    float Total(int axis, bool preferred, Vec2 screen) const;
    void ArrangeAlong(float room, const std::vector<UiRect*>& children, Vec2 screen, std::vector<Vec2>& positions,
                      std::vector<Vec2>& sizes) const;
    void ArrangeAcross(int axis, float room, const std::vector<UiRect*>& children, Vec2 screen,
                       std::vector<Vec2>& positions, std::vector<Vec2>& sizes) const;

    int axis_;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};
ENGINE_COMPONENT(HorizontalLayoutGroup, padding, childAlignment, spacing, childControlWidth, childControlHeight,
                 childForceExpandWidth, childForceExpandHeight, reverseArrangement)

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};
ENGINE_COMPONENT(VerticalLayoutGroup, padding, childAlignment, spacing, childControlWidth, childControlHeight,
                 childForceExpandWidth, childForceExpandHeight, reverseArrangement)

}  // namespace engine
