#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class LayoutGroup;
class UiRect;

// Keeps the layout groups of one engine laid out: a group is rebuilt when it
// was marked, or when its children, its size or the screen changed since its
// last build; inner groups before the groups around them.
class LayoutRebuilder {
public:
    // Rebuilds the groups on `rect` and above it before the frame is drawn.
    static void MarkForRebuild(UiRect& rect);
    // Rebuilds the groups on `rect` and under it now.
    static void ForceRebuildLayoutImmediate(UiRect& rect);

    // Enabled groups sign in and out themselves.
    void Track(LayoutGroup& group);
    void Untrack(LayoutGroup& group);
    void Mark(UiRect& rect);
    // The marked and changed groups, for a screen of this size.
    void RebuildDirty(Vec2 screen);

private:
    std::vector<Ref<LayoutGroup>> groups_;
    std::vector<Ref<UiRect>> marked_;
    std::vector<LayoutGroup*> tracked_, due_;  // RebuildDirty's lists, only within one call
};

}  // namespace engine
