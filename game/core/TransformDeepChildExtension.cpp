/*
 * Walks a transform tree level by level with a queue instead of recursion, stopping at the first
 * name match.
 */
#include "game/core/TransformDeepChildExtension.h"

#include <deque>

#include "engine/scene/GameObject.h"

engine::Transform* TransformDeepChildExtension::FindDeepChildBreadth(engine::Transform& aParent,
                                                                     std::string_view aName) {
    std::deque<engine::Transform*> queue{&aParent};
    while (!queue.empty()) {
        engine::Transform* current = queue.front();
        queue.pop_front();
        if (current->gameObject().name() == aName) return current;
        // Children join behind the rest of their parent's level, which is therefore tested first.
        for (engine::Transform* child : current->children()) queue.push_back(child);
    }
    return nullptr;
}
