#pragma once

#include "engine/core/Color.h"

// How hurt the train looks: the health bar's fill, the body's glow and the
// warning light all follow the share of health left.
enum class TrainHealthBand { Critical, Damaged, Normal };

// Critical up to 30 % (inclusive), damaged up to 70 % (inclusive), normal
// above. Without a maximum the train counts as critical.
TrainHealthBand HealthBandOf(float currentHealth, float maxHealth);

// The body's emission in a band: the band's colour, brightened.
engine::Color EmissionOf(TrainHealthBand band, engine::Color normal, engine::Color damaged, engine::Color critical);
