/*
 * Picks an enemy's target from a snapshot of its situation, without touching the enemy itself. The
 * caller fills the snapshot and carries out the choice, and randomness comes in through draw, so a
 * given draw gives a repeatable result.
 */
#include "game/enemies/EnemyTargetRule.h"

namespace {

constexpr float kShooterTrapChance = 0.4f;
constexpr float kBruteTrapChance = 0.7f;

}  // namespace

TargetChoice ChooseTarget(const TargetSituation& s, const std::function<float()>& draw) {
    switch (s.behavior) {
        case EnemyBehavior::Melee:
            if (s.hasAttackedTrain) return TargetChoice::Train;
            return s.playerNear ? TargetChoice::Player : TargetChoice::Train;
        case EnemyBehavior::Shooting:
        case EnemyBehavior::ThrowingProjectile:
            if (s.hasAttackedTrain) return TargetChoice::Train;
            if (s.targetsTrap) {
                // A trap once chosen is kept until destroyed, even if the player comes near, and
                // no new draw is made.
                if (!s.targetTrapDestroyed) return TargetChoice::KeepTrap;
                return s.playerNear ? TargetChoice::Player : TargetChoice::Train;
            }
            if (s.playerNear) return TargetChoice::Player;
            if (s.trapsAround && draw() < kShooterTrapChance) return TargetChoice::NearestTrap;
            return TargetChoice::Train;
        case EnemyBehavior::Exploding:
        case EnemyBehavior::Screamer:
            return s.trapsAround ? TargetChoice::NearestTrap : TargetChoice::Train;
        case EnemyBehavior::Brute:
            // The draw is skipped when no traps are around. A draw of 0.69 picks the trap, 0.7 the
            // train.
            return s.trapsAround && draw() < kBruteTrapChance ? TargetChoice::NearestTrap : TargetChoice::Train;
        default:
            return TargetChoice::Train;
    }
}
