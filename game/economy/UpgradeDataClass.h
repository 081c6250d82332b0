#pragma once

#include <string>
#include <vector>

// Base of upgrade data held inside another asset (a weapon's).
class UpgradeDataClass {
public:
    // Authoring: the stats the container should hold, by name.
    std::vector<std::string> propertiesToAdd;
};
