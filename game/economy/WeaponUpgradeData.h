/*
 * Ties the five weapon stats to the shared UpgradeContainer, so a weapon's levels and costs are
 * handled by the same code as the train's, with stat names held in UpgradeDataClass.
 */
#pragma once

#include <cstdint>

#include "engine/scene/Reflect.h"
#include "game/economy/UpgradeContainer.h"
#include "game/economy/UpgradeDataClass.h"

enum class WeaponPropertyType : std::int32_t { Damage = 0, Firerate = 1, Range = 2, Push = 3, PassiveDamage = 4 };
ENGINE_ENUM(WeaponPropertyType, Damage, Firerate, Range, Push, PassiveDamage)

// One weapon's upgradeable stats, kept inside the weapon's data.
class WeaponUpgradeData : public UpgradeDataClass, public UpgradeContainer<WeaponUpgradeData, WeaponPropertyType> {};
ENGINE_RECORD(WeaponUpgradeData, propertiesToAdd, properties)
