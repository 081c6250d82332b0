/*
 * Compares the level saved under the dependency's id, so its data need not be loaded.
 */
#include "game/economy/DependencyRequirement.h"

#include "engine/runtime/StoredSettings.h"
#include "game/flow/StoredKeys.h"

bool DependencyRequirement::IsSatisfied() const {
    return engine::StoredSettings::GetInt(StoredKeys::UpgradeCurrentLevel(dependencyID), 0) >= requiredLevel;
}
