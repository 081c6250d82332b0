/*
 * Holds what layout groups share: choosing the children, placing them, and telling whether the
 * last build still stands. `Rebuild` records the size, screen and child ids it works from and
 * hands over to the derived `Arrange`, which positions children through `Place`. `NeedsRebuild`
 * compares the present state with that record. Enabling and disabling sign the group in and out
 * with the event system's rebuilder, if there is one.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiEvents.h"

namespace engine {

namespace {

// Ids can be compared later without touching a child that has since been destroyed.
std::vector<ObjectId> IdsOf(const std::vector<UiRect*>& rects) {
    std::vector<ObjectId> ids;
    ids.reserve(rects.size());
    for (const UiRect* rect : rects) ids.push_back(rect->id());
    return ids;
}

// Absorbs float rounding in the computed size, which would otherwise ask for a rebuild over and
// over.
bool Near(Vec2 a, Vec2 b) {
    const Vec2 d = glm::abs(a - b);
    return d.x < 1e-4f && d.y < 1e-4f;
}

}  // namespace

void LayoutGroup::Rebuild(Vec2 screen) {
    const UiRect* rect = GetComponent<UiRect>();
    if (!rect) return;
    const std::vector<UiRect*> children = LayoutChildren();
    builtSize_ = rect->SizeInUnits(screen);
    builtScreen_ = screen;
    builtChildren_ = IdsOf(children);
    built_ = true;
    Arrange(builtSize_, children, screen);
}

bool LayoutGroup::NeedsRebuild(Vec2 screen) const {
    const UiRect* rect = GetComponent<UiRect>();
    if (!rect) return false;
    if (!built_ || screen != builtScreen_ || !Near(rect->SizeInUnits(screen), builtSize_)) return true;
    // Asked every frame of every group: the children are compared in place.
    std::size_t seen = 0;
    bool same = true;
    ForEachLayoutChild([&](UiRect& child) {
        // Comparing by position notices a reordering as well as an added or replaced child.
        same = same && seen < builtChildren_.size() && builtChildren_[seen] == child.id();
        ++seen;
    });
    // The count catches children lost from the end: built as 4, 7, 9 and now 4, 7, the two
    // compared match but 2 is not 3.
    return !same || seen != builtChildren_.size();
}

void LayoutGroup::OnEnable() {
    // Drops the old record, so a group switched on again is rebuilt even if nothing seems to
    // differ.
    built_ = false;
    Engine* engine = Engine::CurrentOrNull();
    if (UiEventSystem* ui = engine ? engine->Find<UiEventSystem>() : nullptr) ui->layouts().Track(*this);
}

void LayoutGroup::OnDisable() {
    Engine* engine = Engine::CurrentOrNull();
    if (UiEventSystem* ui = engine ? engine->Find<UiEventSystem>() : nullptr) ui->layouts().Untrack(*this);
}

template <class Visit>
void LayoutGroup::ForEachLayoutChild(Visit&& visit) const {
    // Goes through direct children only; both `Rebuild` and `NeedsRebuild` choose through here, so
    // their lists cannot disagree on who takes part.
    for (const Transform* child : transform().children()) {
        const GameObject& object = child->gameObject();
        if (!object.activeSelf() || object.destroyPending()) continue;
        UiRect* rect = object.GetComponent<UiRect>();
        if (!rect) continue;
        const LayoutElement* element = object.GetComponent<LayoutElement>();
        if (element && element->enabled() && element->ignoreLayout) continue;
        visit(*rect);
    }
}

std::vector<UiRect*> LayoutGroup::LayoutChildren() const {
    std::vector<UiRect*> children;
    ForEachLayoutChild([&children](UiRect& rect) { children.push_back(&rect); });
    return children;
}

void LayoutGroup::Place(UiRect& child, Vec2 position, Vec2 size) {
    child.anchorMin = Vec2{0.0f};
    child.anchorMax = Vec2{0.0f};
    child.size = size;
    // The offset points at the pivot, not the corner: a 100 by 40 child with pivot 0.5 placed at
    // (10, 10) gets (60, 30).
    child.offset = position + size * child.pivot;
}

Vec2 LayoutGroup::AlignmentFraction() const {
    const int index = static_cast<int>(childAlignment);
    // Relies on the enum listing three columns per row: `MiddleRight` is 5, so (2, 1) halves to
    // (1, 0.5). Reordering the enum would break this.
    return Vec2{float(index % 3), float(index / 3)} * 0.5f;
}

}  // namespace engine
