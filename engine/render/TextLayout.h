#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Ui.h"

namespace engine {

// How a text is set in its box: broken at spaces to the box's width
// (`wrap`), lines `lineSpacing` line heights apart, and made smaller step by
// step until it fits the box, but no smaller than `minSize` pixels
// (`shrinkToFit`). A "\n" always starts a new line.
struct TextOptions {
    TextAlignment alignment = TextAlignment::Center;
    bool wrap = false;
    float lineSpacing = 1.0f;
    bool shrinkToFit = false;
    float minSize = 12.0f;
};

struct TextLine {
    std::string text;
    float width = 0.0f;     // its advance, at the block's size
    float x = 0.0f;         // pen start, from the box's left edge
    float baseline = 0.0f;  // from the box's top edge
};

// The lines of a text, centred as a block in its box, and the pixel size
// they are set at.
struct TextBlock {
    std::vector<TextLine> lines;
    float size = 0.0f;
    float height = 0.0f;  // from the first line's ascent to the last one's descent
    bool fits = false;    // every line within the width and the block within the height
};

// Empty when `size` is not positive.
TextBlock LayOutText(const Font& font, std::string_view text, float size, Vec2 box, const TextOptions& options);

// A text component set in its object's rect as it is drawn: its size and
// smallest size scaled from canvas units to window pixels, its font found by
// path. `canvas` as for UiRect::Rect.
struct UiTextSetting {
    const Font* font = nullptr;  // null when it draws nothing: switched off, empty, no size or no font
    ScreenRect area;             // its rect in window pixels
    TextBlock block;

    // What its set lines cover in window pixels, from the first line's ascent
    // to the last one's descent; empty (all zero) when nothing is set.
    ScreenRect LinesRect() const;
};
UiTextSetting SetUiText(const UiText& text, const UiRect& rect, Vec2 window, const CanvasPlacement* canvas = nullptr);

}  // namespace engine
