/*
 * Decides which layout groups to rebuild, and in what order. Groups enter `groups_` through
 * `Track` and rects enter `marked_` through `Mark`; `RebuildDirty` turns both into a list of due
 * groups and runs them deepest first, repeating while builds unsettle others.
 * `ForceRebuildLayoutImmediate` runs the same passes at once over one subtree, without using those
 * lists.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/runtime/Engine.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiEvents.h"

namespace engine {

namespace {

// A group placing an inner group may resize it, which asks for another pass.
constexpr int kMaxPasses = 4;

// Counts the ancestors, so a root has depth 0 and an inner group ranks above the ones around it.
int Depth(const LayoutGroup& group) {
    int depth = 0;
    for (const Transform* t = group.transform().parent(); t; t = t->parent()) ++depth;
    return depth;
}

void AddOnce(std::vector<LayoutGroup*>& groups, LayoutGroup* group) {
    if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
}

// Rebuilds `due` inner first, then whatever those builds changed among `candidates`.
void RebuildInnerFirst(std::vector<LayoutGroup*>& due, const std::vector<LayoutGroup*>& candidates, Vec2 screen) {
    // The first pass also takes what the caller put in `due`; later ones hold only groups that the
    // previous builds unsettled. The limit ends layouts that keep changing each other.
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        for (LayoutGroup* group : candidates) {
            if (group->NeedsRebuild(screen)) AddOnce(due, group);
        }
        if (due.empty()) return;
        // The stable sort keeps groups of equal depth in the order they were added.
        std::stable_sort(due.begin(), due.end(),
                         [](const LayoutGroup* a, const LayoutGroup* b) { return Depth(*a) > Depth(*b); });
        for (LayoutGroup* group : due) group->Rebuild(screen);
        // Without this, groups from the first pass would be rebuilt in each later one, and the
        // early return would not be reached.
        due.clear();
    }
}

Vec2 CurrentScreen(Engine* engine) {
    return engine ? engine->platform().ScreenSize() : HeadlessPlatform::kDefaultScreen;
}

}  // namespace

void LayoutRebuilder::MarkForRebuild(UiRect& rect) {
    Engine* engine = Engine::CurrentOrNull();
    if (UiEventSystem* ui = engine ? engine->Find<UiEventSystem>() : nullptr) ui->layouts().Mark(rect);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(UiRect& rect) {
    std::vector<LayoutGroup*> groups;
    for (LayoutGroup* group : rect.gameObject().GetComponentsInChildren<LayoutGroup>()) {
        if (group->isActiveAndEnabled()) groups.push_back(group);
    }
    // Starting with all of them due rebuilds each at least once, even where `NeedsRebuild` sees no
    // change.
    std::vector<LayoutGroup*> due = groups;
    RebuildInnerFirst(due, groups, CurrentScreen(Engine::CurrentOrNull()));
}

void LayoutRebuilder::Track(LayoutGroup& group) {
    if (std::find(groups_.begin(), groups_.end(), &group) == groups_.end()) groups_.emplace_back(group);
}

void LayoutRebuilder::Untrack(LayoutGroup& group) { std::erase(groups_, Ref<LayoutGroup>(group)); }

// The same rect may be added twice; `AddOnce` drops the repeats when the groups are collected.
void LayoutRebuilder::Mark(UiRect& rect) { marked_.emplace_back(rect); }

void LayoutRebuilder::RebuildDirty(Vec2 screen) {
    // Dead references have to go first, as the loop below uses each one without a check.
    std::erase_if(groups_, [](const Ref<LayoutGroup>& group) { return !group; });
    // Both lists keep their room from frame to frame.
    std::vector<LayoutGroup*>& tracked = tracked_;
    std::vector<LayoutGroup*>& due = due_;
    tracked.clear();
    due.clear();
    for (const Ref<LayoutGroup>& group : groups_) {
        if (group->isActiveAndEnabled()) tracked.push_back(group.get());
    }
    for (const Ref<UiRect>& rect : marked_) {
        if (!rect) continue;
        // Climbs from the rect to the root, because a change in a child's wishes can alter the
        // size of any group above it.
        for (const Transform* t = &rect->transform(); t; t = t->parent()) {
            for (LayoutGroup* group : t->gameObject().GetComponents<LayoutGroup>()) {
                if (group->isActiveAndEnabled()) AddOnce(due, group);
            }
        }
    }
    // Cleared before the builds run, so a mark made during one is kept for the next call.
    marked_.clear();
    RebuildInnerFirst(due, tracked, screen);
}

}  // namespace engine
