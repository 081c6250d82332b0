#pragma once

#include <string_view>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace railguard {

// The active scene object at `path`: names separated by '/', starting at a root
// object, such as "Canvas/Menu/Play". When several objects along the way share
// a name, each is tried in order. Null when there is none.
engine::GameObject* FindObjectByPath(const engine::Scene& scene, std::string_view path);

}  // namespace railguard
