#pragma once

#include "game/actors/eStat.h"

class UpgradeProperty;

// Something whose stats are upgradeable properties, asked by a stat's number
// in the holder's own list of stats.
class IUpgradeable {
public:
    virtual ~IUpgradeable() = default;
    virtual UpgradeProperty* GetProperty(int propertyType) = 0;
    virtual void IncreasePropertyLevel(int propertyType) = 0;
    virtual eStat GetStatType(int propertyType) = 0;
};
