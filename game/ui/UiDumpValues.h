#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"

// How the state dump shows what widgets show.

// The text on show; null without a text.
inline engine::Json ShownText(const engine::Ref<engine::UiText>& text) {
    const engine::UiText* shown = text.get();
    return shown ? engine::Json(shown->text) : engine::Json();
}

// The slider's value; null without a slider.
inline engine::Json ShownSliderValue(const engine::Ref<engine::Slider>& slider) {
    const engine::Slider* shown = slider.get();
    return shown ? engine::Json(shown->value) : engine::Json();
}

// Where a rect lies, as shares of the window from the top left: [left, top, right, bottom].
inline engine::Json WindowShares(const engine::ScreenRect& rect, engine::Vec2 window) {
    return engine::Json::array(
        {rect.min.x / window.x, rect.min.y / window.y, rect.max.x / window.x, rect.max.y / window.y});
}
