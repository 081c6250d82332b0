/*
 * Works out the min, preferred and flexible size of one rect by taking its layout group's answer
 * and letting its layout element override it value by value.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Ui.h"

namespace engine {

LayoutSizes LayoutSizesOf(const UiRect& rect, int axis, Vec2 screen) {
    LayoutSizes sizes;
    if (const LayoutGroup* group = rect.GetComponent<LayoutGroup>(); group && group->enabled()) {
        // A group may ask its own children in turn, so this can recurse down through nested
        // groups.
        sizes.min = group->MinSize(axis, screen);
        sizes.preferred = group->PreferredSize(axis, screen);
    }
    if (const LayoutElement* element = rect.GetComponent<LayoutElement>(); element && element->enabled()) {
        const bool width = axis == 0;
        const float min = width ? element->minWidth : element->minHeight;
        const float preferred = width ? element->preferredWidth : element->preferredHeight;
        const float flexible = width ? element->flexibleWidth : element->flexibleHeight;
        // Zero is a real setting here and replaces the group's answer; a negative value keeps it.
        if (min >= 0.0f) sizes.min = min;
        if (preferred >= 0.0f) sizes.preferred = preferred;
        if (flexible >= 0.0f) sizes.flexible = flexible;
    }
    // A min of 80 with a preferred size of 50 gives 80 for both, so callers can count on preferred
    // being no smaller than min.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

}  // namespace engine
