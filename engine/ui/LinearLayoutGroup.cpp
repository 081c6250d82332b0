/*
 * Lays children out along one axis, `axis_`, and aligns or stretches them across the other.
 * `ChildSizes` gives the wishes of one child, and both the size queries and the arranging start
 * from it. `Arrange` fills the two halves of shared position and size lists, along first and then
 * across, and places the children once both are known.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/ui/Ui.h"

namespace engine {

LayoutSizes LinearLayoutGroup::ChildSizes(const UiRect& child, int axis, Vec2 screen) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes sizes;
    if (control) {
        sizes = LayoutSizesOf(child, axis, screen);
    } else {
        // A child whose size is not controlled counts at its present size, with nothing to shrink
        // or grow between min and preferred.
        sizes.min = sizes.preferred = child.SizeInUnits(screen)[axis];
    }
    // Raises the share to at least 1, so a child that asks for 3 keeps its 3.
    if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

float LinearLayoutGroup::Total(int axis, bool preferred, Vec2 screen) const {
    const std::vector<UiRect*> children = LayoutChildren();
    float total = 0.0f;
    for (const UiRect* child : children) {
        const LayoutSizes sizes = ChildSizes(*child, axis, screen);
        const float size = preferred ? sizes.preferred : sizes.min;
        // Sizes add up along the row, while across it the largest child decides: three children of
        // 50 with spacing 10 need 170 along and 50 across, before padding.
        total = axis == axis_ ? total + size : std::max(total, size);
    }
    if (axis == axis_ && children.size() > 1) total += spacing * float(children.size() - 1);
    return total + PaddingAlong(axis);
}

float LinearLayoutGroup::MinSize(int axis, Vec2 screen) const { return Total(axis, false, screen); }

float LinearLayoutGroup::PreferredSize(int axis, Vec2 screen) const { return Total(axis, true, screen); }

void LinearLayoutGroup::Arrange(Vec2 size, const std::vector<UiRect*>& children, Vec2 screen) {
    std::vector<UiRect*> order = children;
    // Works on a copy, so the caller's list keeps the sibling order.
    if (reverseArrangement) std::reverse(order.begin(), order.end());
    std::vector<Vec2> positions(order.size()), sizes(order.size());
    ArrangeAlong(size[axis_] - PaddingAlong(axis_), order, screen, positions, sizes);
    const int across = 1 - axis_;
    ArrangeAcross(across, size[across] - PaddingAlong(across), order, screen, positions, sizes);
    for (std::size_t i = 0; i < order.size(); ++i) Place(*order[i], positions[i], sizes[i]);
}

// Each child gets a slot: from its min size towards its preferred one as room
// allows, then a share of what is left by its flexibility.
void LinearLayoutGroup::ArrangeAlong(float room, const std::vector<UiRect*>& children, Vec2 screen,
                                     std::vector<Vec2>& positions, std::vector<Vec2>& sizes) const {
    const bool control = axis_ == 0 ? childControlWidth : childControlHeight;
    const std::size_t count = children.size();
    std::vector<LayoutSizes> wanted(count);
    float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        wanted[i] = ChildSizes(*children[i], axis_, screen);
        min += wanted[i].min;
        preferred += wanted[i].preferred;
        flexible += wanted[i].flexible;
    }
    const float gaps = count > 1 ? spacing * float(count - 1) : 0.0f;
    const float free = room - gaps;
    // How far all children move from min to preferred: mins of 100 and preferred sizes of 200 in
    // 150 free units give 0.5. With less room than the mins it stays 0, and the row overflows
    // instead of shrinking further. The test avoids dividing by zero when the two sums are equal.
    const float towardsPreferred = preferred > min ? std::clamp((free - min) / (preferred - min), 0.0f, 1.0f) : 0.0f;
    // Space is shared out only once the preferred sizes fit: 300 free, 200 preferred and a
    // flexible sum of 2 give 50 units per share.
    const float perFlexible = flexible > 0.0f ? std::max(0.0f, free - preferred) / flexible : 0.0f;

    std::vector<float> slots(count);
    float used = gaps;
    for (std::size_t i = 0; i < count; ++i) {
        slots[i] =
            wanted[i].min + (wanted[i].preferred - wanted[i].min) * towardsPreferred + wanted[i].flexible * perFlexible;
        used += slots[i];
    }
    const float align = AlignmentFraction()[axis_];
    // When the flexible shares have taken up the room, `room - used` is about zero and the
    // alignment has no effect on the row as a whole.
    float at = PaddingBefore(axis_) + (room - used) * align;
    for (std::size_t i = 0; i < count; ++i) {
        const float size = control ? slots[i] : children[i]->SizeInUnits(screen)[axis_];
        // A child that keeps its own size is aligned inside its slot: 100 wide in a slot of 150,
        // centred, it starts 25 in.
        positions[i][axis_] = at + (slots[i] - size) * align;
        sizes[i][axis_] = size;
        // Advances by the slot and not by the child's size, so a smaller child does not pull the
        // next ones closer.
        at += slots[i] + spacing;
    }
}

void LinearLayoutGroup::ArrangeAcross(int axis, float room, const std::vector<UiRect*>& children, Vec2 screen,
                                      std::vector<Vec2>& positions, std::vector<Vec2>& sizes) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float align = AlignmentFraction()[axis];
    for (std::size_t i = 0; i < children.size(); ++i) {
        const LayoutSizes wanted = ChildSizes(*children[i], axis, screen);
        float size = children[i]->SizeInUnits(screen)[axis];
        // A flexible child fills the room; others take their preferred size, cut to the room. The
        // min wins over both: with room 200 and preferred 300 the size is 200, but a min of 250
        // makes it 250 and the child sticks out.
        if (control) size = std::max(wanted.min, std::min(room, wanted.flexible > 0.0f ? room : wanted.preferred));
        // An oversized child makes `room - size` negative, so it spills over the far edge, both
        // edges or the near edge according to the alignment.
        positions[i][axis] = PaddingBefore(axis) + (room - size) * align;
        sizes[i][axis] = size;
    }
}

}  // namespace engine
