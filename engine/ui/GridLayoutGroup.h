#pragma once

#include "engine/ui/LayoutGroup.h"
#include "engine/scene/Reflect.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
ENGINE_ENUM(GridCorner, UpperLeft, UpperRight, LowerLeft, LowerRight)

// How many columns a grid has: as many as fit its width, a fixed number, or
// as many as a fixed number of rows needs.
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
ENGINE_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

// Lays its children out in equal cells, row by row from `startCorner`; the
// block of cells sits inside the padding by `childAlignment`.
class GridLayoutGroup final : public LayoutGroup {
public:
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f, 0.0f};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    float MinSize(int axis, Vec2 screen) const override;
    float PreferredSize(int axis, Vec2 screen) const override;

protected:
    void Arrange(Vec2 size, const std::vector<UiRect*>& children, Vec2 screen) override;

private:
    // Columns for `count` children in a row `room` units wide.
    int Columns(float room, int count) const;
    // Units taken by `cells` cells along an axis, padding left out.
    float Span(int axis, int cells) const;
};
ENGINE_COMPONENT(GridLayoutGroup, padding, childAlignment, cellSize, spacing, startCorner, constraint, constraintCount)

}  // namespace engine
