/*
 * Finds a scene object by splitting the path into names and matching them level by level down the
 * transform tree. Match backtracks: when the first of two "Menu" children has no "Play", the
 * second is searched too.
 */
#include "app/ObjectPath.h"

#include <span>
#include <vector>

#include "engine/scene/Scene.h"

namespace railguard {

namespace {

engine::GameObject* Match(engine::GameObject& object, std::span<const std::string_view> names) {
    // An inactive object ends the search of its whole branch. `names` must not be empty, which the
    // caller ensures.
    if (!object.activeInHierarchy() || object.name() != names.front()) return nullptr;
    if (names.size() == 1) return &object;
    for (engine::Transform* child : object.transform().children()) {
        if (engine::GameObject* found = Match(child->gameObject(), names.subspan(1))) return found;
    }
    return nullptr;
}

}  // namespace

engine::GameObject* FindObjectByPath(const engine::Scene& scene, std::string_view path) {
    std::vector<std::string_view> names;
    for (std::size_t start = 0;;) {
        const std::size_t slash = path.find('/', start);
        names.push_back(path.substr(start, slash - start));
        // Refuses "", "/a", "a//b" and "a/", each of which contains an empty name.
        if (names.back().empty()) return nullptr;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    for (const auto& object : scene.objects()) {
        if (object->transform().parent()) continue;
        if (engine::GameObject* found = Match(*object, names)) return found;
    }
    return nullptr;
}

}  // namespace railguard
