#pragma once

#include <functional>

#include "game/enemies/EnemyBehavior.h"

// What an enemy aims at this frame, decided from what it sees.
enum class TargetChoice { Train, Player, KeepTrap, NearestTrap };

struct TargetSituation {
    EnemyBehavior behavior = EnemyBehavior::Normal;
    bool hasAttackedTrain = false;
    bool targetsTrap = false;          // the current target is a trap that still exists
    bool targetTrapDestroyed = false;  // ... and its health reports it destroyed
    bool playerNear = false;
    bool trapsAround = false;
};

// `draw` gives a uniform number in [0, 1); it is called at most once, and only
// by the behaviours that choose at random.
TargetChoice ChooseTarget(const TargetSituation& s, const std::function<float()>& draw);
