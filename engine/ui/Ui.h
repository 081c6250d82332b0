#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Media.h"
#include "engine/scene/Reflect.h"

namespace engine {

class Scene;

// A rectangle on the screen, in window pixels from the top left.
struct ScreenRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 size() const { return max - min; }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
    }
};

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
ENGINE_ENUM(CanvasRenderMode, ScreenSpace, WorldSpace)

// Where a canvas's children lay out: its area in window pixels, window pixels
// per canvas unit, and its size in canvas units.
struct CanvasPlacement {
    ScreenRect rect;
    Vec2 pixelScale{0.0f};
    Vec2 units{0.0f};
    bool placed = false;
};

// The root of a user interface. Its children lay themselves out in canvas
// units. A screen-space canvas is drawn over the game: it is
// `referenceResolution` units big, scaled to the window by its width
// (matchWidthOrHeight 0), its height (1) or in between. A world-space canvas
// stands where its object is, turned to the camera and smaller with distance:
// it is its own rect's size in units (`referenceResolution` without a rect),
// one unit `worldUnitSize` metres times its object's scale, with the rect's
// pivot on the object. World-space canvases draw under the screen-space ones
// and take no presses.
class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    Vec2 referenceResolution{720.0f, 1280.0f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;         // higher canvases draw later, on top
    float worldUnitSize = 0.01f;  // metres per canvas unit in world space

    // Pixels per canvas unit for a window of this size.
    float ScaleFor(Vec2 window) const;
    // Its size in canvas units in world space.
    Vec2 WorldSizeInUnits() const;
    // Where it lays out in a window of this size: a screen-space canvas over
    // the whole window; a world-space one, whose place the camera decides, at
    // the window's top left, a pixel a unit.
    CanvasPlacement ScreenPlacement(Vec2 window) const;
    // In world space, with its pivot at `point` (window pixels) and that many pixels a unit.
    CanvasPlacement PlacedAt(Vec2 point, Vec2 pixelsPerUnit) const;
};
ENGINE_COMPONENT(Canvas, referenceResolution, matchWidthOrHeight, sortingOrder, renderMode, worldUnitSize)

// The enabled top-level canvases of that render mode in their sorting order
// (canvases inside another draw with it).
std::vector<const Canvas*> CanvasesInDrawOrder(const Scene& scene,
                                               CanvasRenderMode mode = CanvasRenderMode::ScreenSpace);

// Where a user-interface object sits in its parent's rectangle: its corners
// are fixed to the parent's by the anchors (0..1, y from the top), then moved
// by `offset` and grown by `size`, in canvas units; `pivot` is the point of
// the rectangle that `offset` places. The transform's local scale (x, y)
// then scales the rectangle about its pivot, and everything inside with it.
class UiRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offset{0.0f, 0.0f};
    Vec2 size{100.0f, 100.0f};

    // In window pixels for a window of that size; empty when it is under no
    // canvas. `canvas`, when given, is where its canvas lies instead of the
    // canvas's own ScreenPlacement.
    ScreenRect Rect(Vec2 window, const CanvasPlacement* canvas = nullptr) const;
    // Window pixels per canvas unit of its children: the canvas's scale times
    // the scales of this rect and those above it; zero under no canvas.
    Vec2 PixelScale(Vec2 window, const CanvasPlacement* canvas = nullptr) const;
    // Its width and height in canvas units before its own scale: the room its
    // children lay out in.
    Vec2 SizeInUnits(Vec2 window) const;

private:
    CanvasPlacement Place(Vec2 window, const CanvasPlacement* canvas) const;
};
ENGINE_COMPONENT(UiRect, anchorMin, anchorMax, pivot, offset, size)

enum class FillMethod { None, Horizontal, Vertical };
ENGINE_ENUM(FillMethod, None, Horizontal, Vertical)

enum class ImageType { Simple, Sliced };
ENGINE_ENUM(ImageType, Simple, Sliced)

// One quad of an image on the screen and the part of its sprite it shows
// (0..1 over the whole sprite, v from the top).
struct ImagePart {
    ScreenRect rect;
    Vec2 uvMin{0.0f};
    Vec2 uvMax{1.0f};
};

// A filled rectangle, or a sprite tinted by `color`.
//
// `imageType` Simple stretches the sprite over the rectangle. Sliced draws it
// as nine quads cut by `border` (left, top, right, bottom, in sprite pixels):
// the corners keep their size, `pixelsPerUnit` sprite pixels to a canvas unit
// (so scaled with the canvas and the rect), the edges stretch along their
// side and the centre both ways. On a rect narrower or lower than two corners
// together all four shrink by the same share on both axes, keeping their
// shape, until they meet without overlapping.
// Without a sprite, with an all-zero border or a `pixelsPerUnit` not above
// zero, a Sliced image draws as Simple.
//
// A fill shows only the `fillAmount` part of it, from the left or top
// (`fillOrigin` 0) or from the right or bottom (1); on a Sliced image it cuts
// the nine quads the same way, so the far edge stays where the amount ends.
// A raycast target takes the pointer, even when it is see-through.
class UiImage : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Sprite sprite;
    bool raycastTarget = true;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    ImageType imageType = ImageType::Simple;
    Vec4 border{0.0f};  // left, top, right, bottom, in sprite pixels
    float pixelsPerUnit = 1.0f;

    // The part of `area` the fill shows and its sprite coordinates (0..1 over
    // the whole sprite); false when nothing shows.
    bool FilledPart(const ScreenRect& area, ScreenRect& part, Vec2& uvMin, Vec2& uvMax) const;

    // The quads that draw it over `area`, at `pixelScale` window pixels per
    // canvas unit, for a sprite `spriteSize` pixels big (zero: none loaded);
    // returns how many of `parts` it filled, none when nothing shows.
    int Parts(const ScreenRect& area, Vec2 pixelScale, Vec2 spriteSize, ImagePart (&parts)[9]) const;
    // Whether it draws as nine quads with a sprite of that size.
    bool SlicedWith(Vec2 spriteSize) const;

    // Multiplies `color` when drawn; set by widgets such as buttons, never saved.
    const Color& tint() const { return tint_; }
    void SetTint(const Color& tint) { tint_ = tint; }

private:
    Color tint_{1.0f, 1.0f, 1.0f, 1.0f};
};
ENGINE_COMPONENT(UiImage, color, sprite, raycastTarget, fillMethod, fillAmount, fillOrigin, imageType, border,
                 pixelsPerUnit)

enum class TextAlignment { Left, Center, Right };
ENGINE_ENUM(TextAlignment, Left, Center, Right)

// Text in its rectangle, each line placed by `alignment` and the lines
// together centred vertically; a "\n" always starts a new line. With `wrap`
// the text also breaks at spaces so each line fits the rectangle's width (a
// word wider than that stands alone on its line). Lines are one font line
// height (ascent + descent) times `lineSpacing` apart. With `shrinkToFit` the
// size drops in small steps until every line fits the width and the block
// the height, but never below `minFontSize` (canvas units, like `fontSize`).
class UiText : public Component {
public:
    std::string text;
    std::string font = "fonts/DejaVuSans-Bold.ttf";
    float fontSize = 36.0f;  // canvas units
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlignment alignment = TextAlignment::Center;
    bool raycastTarget = false;
    bool wrap = false;
    float lineSpacing = 1.0f;
    bool shrinkToFit = false;
    float minFontSize = 12.0f;  // canvas units
};
ENGINE_COMPONENT(UiText, text, font, fontSize, color, alignment, raycastTarget, wrap, lineSpacing, shrinkToFit,
                 minFontSize)

// Fades everything under its object together; whether the widgets under it
// take presses (`interactable`) and whether the pointer sees them at all
// (`blocksRaycasts`: off lets presses through to what lies below).
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
ENGINE_COMPONENT(CanvasGroup, alpha, interactable, blocksRaycasts)

}  // namespace engine
