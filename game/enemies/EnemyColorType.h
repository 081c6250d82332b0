#pragma once

#include "engine/scene/Reflect.h"

// Colour variants. Qbit_Blue's lower-case b is part of stored keys.
enum class EnemyColorType {
    Type1 = 0,
    Type2 = 1,
    Type3 = 2,
    Type4 = 3,
    Gold = 4,
    Diamond = 5,
    QBit_Purple = 6,
    QBit_Green = 7,
    QBit_Red = 8,
    Qbit_Blue = 9,
};
ENGINE_ENUM(EnemyColorType, Type1, Type2, Type3, Type4, Gold, Diamond, QBit_Purple, QBit_Green, QBit_Red, Qbit_Blue)
