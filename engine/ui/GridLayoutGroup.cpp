/*
 * Computes how many columns and rows a set of equal cells needs, what size that takes, and where
 * each child's cell goes. `Columns` is the shared decision: the size queries and `Arrange` both
 * use it, and rows follow by rounding up. Under `Flexible` the height depends on the width the
 * grid has at that moment, so the width has to be settled before the height means anything.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Ui.h"

namespace engine {

namespace {

// Rounds up for a non-negative `a` and a positive `b`: 7 children in 3 columns give (7 + 2) / 3 =
// 3 rows.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

int GridLayoutGroup::Columns(float room, int count) const {
    const int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case GridConstraint::FixedColumnCount: return fixed;
        case GridConstraint::FixedRowCount: return std::max(1, CeilDiv(count, fixed));
        case GridConstraint::Flexible: break;
    }
    // The last cell needs no spacing after it, so one spacing is added to the room: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3 columns.
    const float step = cellSize.x + spacing.x;
    // A step of zero or less cannot be divided by, so all children go in one row; the negated test
    // catches NaN too.
    if (!(step > 0.0f)) return std::max(1, count);
    // The tolerance keeps a row that fits exactly from losing a column to rounding.
    return std::max(1, static_cast<int>(std::floor((room + spacing.x + 1e-3f) / step)));
}

float GridLayoutGroup::Span(int axis, int cells) const {
    return cells > 0 ? float(cells) * cellSize[axis] + float(cells - 1) * spacing[axis] : 0.0f;
}

float GridLayoutGroup::MinSize(int axis, Vec2 screen) const {
    // A flexible grid can wrap down to a single column, so one cell is its least width.
    if (axis == 0 && constraint == GridConstraint::Flexible) return PaddingAlong(0) + Span(0, 1);
    return PreferredSize(axis, screen);
}

float GridLayoutGroup::PreferredSize(int axis, Vec2 screen) const {
    const int count = static_cast<int>(LayoutChildren().size());
    if (count == 0) return PaddingAlong(axis);
    int columns = 0;
    if (axis == 0) {
        // Aims at a roughly square block, since no width is given yet: 7 children ask for
        // ceil(2.65) = 3 columns.
        columns = constraint == GridConstraint::Flexible ? static_cast<int>(std::ceil(std::sqrt(float(count))))
                                                         : Columns(0.0f, count);
        return PaddingAlong(0) + Span(0, std::min(columns, count));
    }
    // The rows follow from the columns that fit the width the grid has now.
    const UiRect* rect = GetComponent<UiRect>();
    const float room = rect ? rect->SizeInUnits(screen).x - PaddingAlong(0) : 0.0f;
    columns = Columns(room, count);
    return PaddingAlong(1) + Span(1, CeilDiv(count, columns));
}

void GridLayoutGroup::Arrange(Vec2 size, const std::vector<UiRect*>& children, Vec2) {
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    const Vec2 room = size - Vec2{PaddingAlong(0), PaddingAlong(1)};
    // Capped at the child count so that empty columns do not widen the block and throw off its
    // alignment.
    const int columns = std::min(Columns(room.x, count), count);
    const int rows = CeilDiv(count, columns);
    const Vec2 block{Span(0, columns), Span(1, rows)};
    const Vec2 start = Vec2{PaddingBefore(0), PaddingBefore(1)} + (room - block) * AlignmentFraction();
    const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < count; ++i) {
        int column = i % columns, row = i / columns;
        // Mirroring happens within the block: with 3 columns from the right, child 3 moves from
        // column 0 to column 2, so a short last row hugs the starting side.
        if (fromRight) column = columns - 1 - column;
        if (fromBottom) row = rows - 1 - row;
        const Vec2 cell{float(column), float(row)};
        Place(*children[static_cast<std::size_t>(i)], start + cell * (cellSize + spacing), cellSize);
    }
}

}  // namespace engine
