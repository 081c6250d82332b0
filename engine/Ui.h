#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Media.h"
#include "engine/Reflect.h"

namespace engine {

// A rectangle on the screen, in window pixels from the top left.
struct ScreenRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 size() const { return max - min; }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
    }
};

// The root of a user interface drawn over the game. Its children lay
// themselves out in canvas units: the canvas is `referenceResolution` units
// big, scaled to the window by its width (matchWidthOrHeight 0), its height
// (1) or in between.
class Canvas : public Component {
public:
    Vec2 referenceResolution{720.0f, 1280.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  // higher canvases draw later, on top

    // Pixels per canvas unit for a window of this size.
    float ScaleFor(Vec2 window) const;
};
ENGINE_COMPONENT(Canvas, referenceResolution, matchWidthOrHeight, sortingOrder)

// Where a user-interface object sits in its parent's rectangle: its corners
// are fixed to the parent's by the anchors (0..1, y from the top), then moved
// by `offset` and grown by `size`, in canvas units; `pivot` is the point of
// the rectangle that `offset` places.
class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset{0.0f, 0.0f};
    Vec2 size{100.0f, 100.0f};

    // In window pixels for a window of that size; empty when it is under no canvas.
    ScreenRect Rect(Vec2 window) const;
};
ENGINE_COMPONENT(UiRect, anchorMin, anchorMax, pivot, offset, size)

// A filled rectangle, or a sprite tinted by `color`.
class UiImage : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Sprite sprite;
};
ENGINE_COMPONENT(UiImage, color, sprite)

enum class TextAlignment { Left, Center, Right };
ENGINE_ENUM(TextAlignment, Left, Center, Right)

// One line of text in its rectangle, centred vertically.
class UiText : public Component {
public:
    std::string text;
    std::string font = "fonts/DejaVuSans-Bold.ttf";
    float fontSize = 36.0f;  // canvas units
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlignment alignment = TextAlignment::Center;
};
ENGINE_COMPONENT(UiText, text, font, fontSize, color, alignment)

// Fades everything under its object together; whether it takes presses.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
ENGINE_COMPONENT(CanvasGroup, alpha, interactable, blocksRaycasts)

}  // namespace engine
