/*
 * Lends out inactive copies of one template from a growing list. The active flag alone marks a
 * copy as lent: spawning turns on the first inactive entry or adds one, and returning turns it
 * off.
 */
#include "game/core/SimplePooling.h"

#include <algorithm>

#include "game/core/InGameExtension.h"

void SimplePooling::OnEnable() { PoolInstaller(kCopiesWhenEnabled); }

void SimplePooling::PoolInstaller(int count) {
    for (int i = 0; i < count; ++i) {
        // A failed copy ends the batch, since later tries would use the same template.
        if (!CreateCopy()) return;
    }
}

engine::GameObject* SimplePooling::CreateCopy() {
    engine::GameObject* copy = InGameExtension::InstantiateInactive(itemTemplate, &transform());
    if (copy) Pool.emplace_back(copy);
    return copy;
}

engine::GameObject* SimplePooling::Spawn() {
    for (const auto& object : Pool) {
        if (object && !object->activeSelf()) {
            object->SetActive(true);
            return object.get();
        }
    }
    engine::GameObject* copy = CreateCopy();
    if (copy) copy->SetActive(true);
    return copy;
}

bool SimplePooling::BackToPool(const engine::Ref<engine::GameObject>& object) {
    if (!object || std::find(Pool.begin(), Pool.end(), object) == Pool.end()) return false;
    object->SetActive(false);
    return true;
}
