#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/runtime/Content.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/scene/Scene.h"

class InGameExtension {
public:
    // Fisher-Yates shuffle drawing from the engine's seeded random source, so a
    // seed replays the same order.
    template <class T>
    static void ShuffleList(std::vector<T>& list) {
        if (list.size() < 2) return;
        for (int n = static_cast<int>(list.size()); n >= 2; --n) {
            const int j = engine::Random::Range(0, n);
            using std::swap;
            swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(n - 1)]);
        }
    }

    // A copy of `tmpl` under `parent`, deactivated before any of its components
    // wake: they first run when the copy is activated. Null when there is no
    // content or the template is empty.
    static engine::GameObject* InstantiateInactive(const engine::TemplateRef& tmpl, engine::Transform* parent) {
        engine::Content* content = engine::CurrentContent();
        if (!content || !tmpl) return nullptr;
        engine::Scene::Batch batch(engine::Engine::Current().scene());
        engine::GameObject* copy = content->Instantiate(tmpl, parent);
        if (copy) copy->SetActive(false);
        return copy;
    }
};
