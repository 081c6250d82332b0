#pragma once

#include <span>

// The fixed curves behind the Custom formulas, level 1 first. Static data:
// the spans stay valid for the whole process and reading them never allocates.
class FormulaTables {
public:
    static std::span<const double> valuesCargo();
    static std::span<const double> valuesCatchingSpeed();
    static std::span<const double> valuesCatchingRadius();
    static std::span<const double> valuesHP();

    static std::span<const double> costCatchingTentacles();
    static std::span<const double> costGroupAttack();
    static std::span<const double> farmChipTier1Costs();

    // Farm chip income and capacity at market level 1, level 0 first.
    static std::span<const double> farmChipTier1Income();
    static std::span<const double> farmChipTier1Capacity();
};
