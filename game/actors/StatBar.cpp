/*
 * Puts a stat on a slider and its label, recolours the slider's fill image and turns float stats
 * into ints. SetFill reaches the image through Fill, which accepts a null bar.
 */
#include "game/actors/StatBar.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"

namespace {

// Whole numbers for the labels; anything not finite shows as 0.
std::string Whole(float value) {
    return std::isfinite(value) ? std::to_string(static_cast<long long>(std::trunc(value))) : "0";
}

}  // namespace

namespace StatBar {

engine::UiImage* Fill(const engine::Slider* bar) {
    const engine::UiRect* fill = bar ? bar->fillRect.get() : nullptr;
    return fill ? fill->GetComponent<engine::UiImage>() : nullptr;
}

void SetFill(const engine::Slider* bar, engine::Color color) {
    if (engine::UiImage* fill = Fill(bar)) fill->color = color;
}

void Show(engine::Slider& bar, engine::UiText* label, float current, float maximum) {
    // The range goes first, so that the value is set against the new maximum.
    bar.maxValue = maximum;
    bar.SetValueWithoutNotify(current);
    if (label) label->text = Whole(current) + "/" + Whole(maximum);
}

int WholeStat(float value) {
    if (!std::isfinite(value)) return 0;
    const float rounded = std::nearbyint(value);
    // Half of int's maximum becomes 2^30 as a float, which int holds; the full maximum would round
    // up to 2^31 and overflow the cast.
    constexpr float kLimit = static_cast<float>(std::numeric_limits<int>::max() / 2);
    if (rounded > kLimit) return static_cast<int>(kLimit);
    if (rounded < -kLimit) return static_cast<int>(-kLimit);
    return static_cast<int>(rounded);
}

}  // namespace StatBar
