#pragma once

#include "engine/core/Color.h"

namespace engine {
class Slider;
class UiImage;
class UiText;
}  // namespace engine

// The health and shield bars of the train and the player, and the whole
// numbers their stats are loaded as.
namespace StatBar {

// The image of the bar's fill; null without one.
engine::UiImage* Fill(const engine::Slider* bar);
void SetFill(const engine::Slider* bar, engine::Color color);
// Range and value, and the label as current and maximum cut to whole numbers: "73/120".
void Show(engine::Slider& bar, engine::UiText* label, float current, float maximum);
// A stat's value to the nearest whole number, ties to even; 0 when it is no number.
int WholeStat(float value);

}  // namespace StatBar
