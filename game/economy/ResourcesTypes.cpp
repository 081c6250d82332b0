/*
 * Keeps a resource's amount in the stored settings, where a missing entry reads 0.
 */
#include "game/economy/ResourcesTypes.h"

#include "engine/runtime/StoredSettings.h"
#include "game/flow/StoredKeys.h"

const std::string& ResourcesTypes::amountKey() const {
    // The key is rebuilt only after name changes, sparing a string build per access.
    if (amountKey_.empty() || keyName_ != name) {
        keyName_ = name;
        amountKey_ = StoredKeys::ResourceAmount(name);
    }
    return amountKey_;
}

float ResourcesTypes::amount() const { return engine::StoredSettings::GetFloat(amountKey(), 0.0f); }

void ResourcesTypes::SetAmount(float value) const { engine::StoredSettings::SetFloat(amountKey(), value); }
