/*
 * Sorts the share of health left into three bands and gives each its emission colour.
 */
#include "game/actors/TrainHealthBand.h"

namespace {

constexpr float kCriticalShare = 0.3f;
constexpr float kDamagedShare = 0.7f;
constexpr float kCriticalGlow = 2.0f;
constexpr float kDamagedGlow = 1.5f;

// Alpha is scaled along with the colour, and results may pass 1.
engine::Color Times(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }

}  // namespace

TrainHealthBand HealthBandOf(float currentHealth, float maxHealth) {
    // Negated so that a NaN maximum counts as critical too; it also keeps zero out of the
    // division.
    if (!(maxHealth > 0.0f)) return TrainHealthBand::Critical;
    const float share = currentHealth / maxHealth;
    // Of 100 health, 30 is critical, 70 damaged and 71 normal.
    if (!(share > kCriticalShare)) return TrainHealthBand::Critical;
    if (share <= kDamagedShare) return TrainHealthBand::Damaged;
    return TrainHealthBand::Normal;
}

engine::Color EmissionOf(TrainHealthBand band, engine::Color normal, engine::Color damaged, engine::Color critical) {
    switch (band) {
        case TrainHealthBand::Critical: return Times(critical, kCriticalGlow);
        case TrainHealthBand::Damaged: return Times(damaged, kDamagedGlow);
        case TrainHealthBand::Normal: break;
    }
    return normal;
}
