/*
 * Turns anchors, offsets and scales into window pixels and cuts images into quads. A canvas
 * supplies the outermost placement, from the window or from one the caller passes in; each UiRect
 * asks the rect above for its placement and derives its own from that. Nothing is cached, so each
 * query walks up the hierarchy again. An image takes a finished rectangle, trims it to its fill
 * and, when sliced, splits it into at most nine quads with matching sprite coordinates.
 */
#include "engine/ui/Ui.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

float Canvas::ScaleFor(Vec2 window) const {
    const float byWidth = referenceResolution.x > 0.0f ? window.x / referenceResolution.x : 1.0f;
    const float byHeight = referenceResolution.y > 0.0f ? window.y / referenceResolution.y : 1.0f;
    // Blended in log space, so half way between two scales is their geometric mean.
    const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Scales of 2 by width and 1 by height at t = 0.5 give 2 to the power 0.5, about 1.41.
    return std::exp2(std::log2(byWidth) * (1.0f - t) + std::log2(byHeight) * t);
}

Vec2 Canvas::WorldSizeInUnits() const {
    const UiRect* own = GetComponent<UiRect>();
    return glm::max(own ? own->size : referenceResolution, Vec2{0.0f});
}

CanvasPlacement Canvas::ScreenPlacement(Vec2 window) const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        const Vec2 units = WorldSizeInUnits();
        return {{Vec2{0.0f}, units}, Vec2{1.0f}, units, true};
    }
    const float scale = ScaleFor(window);
    // Catches a zero scale and also NaN: a window of zero width with a match of 1 multiplies
    // log2(0), minus infinity, by 0. The result stays unplaced, and rects below it come out empty.
    if (!(scale > 0.0f)) return {};
    return {{Vec2{0.0f}, window}, Vec2{scale}, window / scale, true};
}

CanvasPlacement Canvas::PlacedAt(Vec2 point, Vec2 pixelsPerUnit) const {
    if (!(pixelsPerUnit.x > 0.0f && pixelsPerUnit.y > 0.0f)) return {};
    const UiRect* own = GetComponent<UiRect>();
    const Vec2 units = WorldSizeInUnits();
    const Vec2 span = units * pixelsPerUnit;
    // 200 x 100 units at half a pixel each span 100 x 50 pixels, so a centred pivot puts the
    // corner 50 left of and 25 above the point.
    const Vec2 min = point - span * (own ? own->pivot : Vec2{0.5f});
    return {{min, min + span}, pixelsPerUnit, units, true};
}

std::vector<const Canvas*> CanvasesInDrawOrder(const Scene& scene, CanvasRenderMode mode) {
    std::vector<const Canvas*> canvases;
    for (const Canvas* canvas : scene.FindAll<Canvas>()) {
        // Looking from the parent keeps the canvas itself out of the search for an enclosing one.
        const Transform* parent = canvas->transform().parent();
        if (canvas->enabled() && canvas->renderMode == mode &&
            !(parent && parent->gameObject().GetComponentInParent<Canvas>())) {
            canvases.push_back(canvas);
        }
    }
    // Stable, so canvases with equal sortingOrder keep the order in which the scene listed them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

CanvasPlacement UiRect::Place(Vec2 window, const CanvasPlacement* canvas) const {
    const auto placementOf = [window, canvas](const Canvas& c) { return canvas ? *canvas : c.ScreenPlacement(window); };
    const Transform* parent = transform().parent();
    const GameObject* above = parent ? &parent->gameObject() : nullptr;
    CanvasPlacement outer;
    // A rect above wins over a canvas on the same object, because that rect resolves the canvas
    // itself further up the recursion.
    if (const UiRect* rect = above ? above->GetComponent<UiRect>() : nullptr) {
        outer = rect->Place(window, canvas);
    } else if (const Canvas* c = above ? above->GetComponent<Canvas>() : nullptr) {
        outer = placementOf(*c);
    } else if (const Canvas* own = GetComponent<Canvas>()) {
        // The rect of a root canvas takes the canvas's area as it stands; its own anchors, offset
        // and scale play no part.
        return placementOf(*own);
    }
    if (!outer.placed) return {};

    const Vec2 unit = outer.pixelScale;
    const Vec2 span = outer.rect.size();
    const Vec2 cornerMin = outer.rect.min + span * anchorMin;
    const Vec2 cornerMax = outer.rect.min + span * anchorMax;
    // With a parent from 0 to 400, both anchors and the pivot at 0.5, size 100, offset 10 and 2
    // pixels a unit: the corners meet at 200, grown is 200, and min is 200 + 20 - 100 = 120, so
    // the rect runs from 120 to 320.
    const Vec2 grown = (cornerMax - cornerMin) + size * unit;
    const Vec2 anchorPoint = glm::mix(cornerMin, cornerMax, pivot);
    const Vec2 min = anchorPoint + offset * unit - grown * pivot;

    // Scaled about the pivot; a negative scale mirrors it in place.
    const Vec2 scale{transform().localScale().x, transform().localScale().y};
    const Vec2 pivotPoint = min + grown * pivot;
    const Vec2 scaledMin = pivotPoint - grown * scale * pivot;
    const Vec2 scaledMax = scaledMin + grown * scale;
    CanvasPlacement placement;
    // A negative scale swaps the corners, so they are sorted again. With scale -1 the rect from
    // 120 to 320 gives scaledMin 320 and scaledMax 120.
    placement.rect = {glm::min(scaledMin, scaledMax), glm::max(scaledMin, scaledMax)};
    // The absolute value keeps the sizes of children positive under a mirrored rect.
    placement.pixelScale = unit * glm::abs(scale);
    // Leaves out this rect's own scale, which reaches the children through pixelScale; including
    // it here would count it twice.
    placement.units = (anchorMax - anchorMin) * outer.units + size;
    placement.placed = true;
    return placement;
}

ScreenRect UiRect::Rect(Vec2 window, const CanvasPlacement* canvas) const { return Place(window, canvas).rect; }

Vec2 UiRect::PixelScale(Vec2 window, const CanvasPlacement* canvas) const { return Place(window, canvas).pixelScale; }

Vec2 UiRect::SizeInUnits(Vec2 window) const { return Place(window, nullptr).units; }

namespace {

// Where a sliced image is cut along one axis: the four screen positions from
// `lo` to `hi` and the matching sprite coordinates.
struct SliceCuts {
    float at[4];
    float uv[4];
};

// Borders in sprite pixels, both at most the sprite's length together.
Vec2 SpriteEdges(float nearEdge, float farEdge, float pixels) {
    nearEdge = std::max(nearEdge, 0.0f);
    farEdge = std::max(farEdge, 0.0f);
    if (nearEdge + farEdge > pixels) {
        // Borders of 30 and 50 on a 40 pixel sprite get a share of 0.5 and become 15 and 25, so
        // both cuts meet at 0.375 of the sprite.
        const float share = pixels / (nearEdge + farEdge);
        nearEdge *= share;
        farEdge *= share;
    }
    return {nearEdge, farEdge};
}

// How much the corners shrink (1: not at all) to fit `length` on the screen.
float CornerFit(float length, Vec2 corners) {
    const float both = corners.x + corners.y;
    // Corners of 60 and 40 on a length of 50 give 0.5.
    return both > length ? std::max(length, 0.0f) / both : 1.0f;
}

SliceCuts CutAxis(float lo, float hi, Vec2 edges, Vec2 corners, float pixels) {
    const float first = lo + corners.x;
    // When shrunken corners just meet, rounding could put the second cut before the first; the max
    // prevents a negative middle.
    const float second = std::max(first, hi - corners.y);
    return {{lo, first, second, hi}, {0.0f, edges.x / pixels, 1.0f - edges.y / pixels, 1.0f}};
}

}  // namespace

bool UiImage::SlicedWith(Vec2 spriteSize) const {
    const bool anyBorder = border.x > 0.0f || border.y > 0.0f || border.z > 0.0f || border.w > 0.0f;
    // Parts divides by the sprite size and pixelsPerUnit, so zero, negative and NaN values must
    // fail here.
    return imageType == ImageType::Sliced && anyBorder && spriteSize.x > 0.0f && spriteSize.y > 0.0f &&
           pixelsPerUnit > 0.0f && std::isfinite(pixelsPerUnit);
}

int UiImage::Parts(const ScreenRect& area, Vec2 pixelScale, Vec2 spriteSize, ImagePart (&parts)[9]) const {
    ScreenRect shown;
    Vec2 uvMin, uvMax;
    if (!FilledPart(area, shown, uvMin, uvMax)) return 0;
    if (!SlicedWith(spriteSize)) {
        parts[0] = {shown, uvMin, uvMax};
        return 1;
    }
    // Window pixels per sprite pixel: 2 pixels a unit with pixelsPerUnit 4 gives 0.5, so a border
    // of 20 draws 10 wide.
    const Vec2 perPixel = glm::abs(pixelScale) / pixelsPerUnit;
    const Vec2 across = SpriteEdges(border.x, border.z, spriteSize.x);
    const Vec2 down = SpriteEdges(border.y, border.w, spriteSize.y);
    // Corners too big for the rect shrink alike on both axes, so they keep their shape.
    const Vec2 size = area.size();
    const float fit = std::min(CornerFit(size.x, across * perPixel.x), CornerFit(size.y, down * perPixel.y));
    // Cut from the whole area, not the shown part, so a changing fill does not move or squeeze the
    // borders.
    const SliceCuts x = CutAxis(area.min.x, area.max.x, across, across * perPixel.x * fit, spriteSize.x);
    const SliceCuts y = CutAxis(area.min.y, area.max.y, down, down * perPixel.y * fit, spriteSize.y);
    // Each of the nine, cut down to what the fill shows; empty ones are left out.
    const auto clip = [](const SliceCuts& cuts, int i, float from, float to, float& lo, float& hi, float& uvLo,
                         float& uvHi) {
        lo = std::max(cuts.at[i], from);
        hi = std::min(cuts.at[i + 1], to);
        // Drops slices that are empty or outside the fill. It also guards the divisions below,
        // since hi above lo means span is above zero.
        if (!(hi > lo)) return false;
        const float span = cuts.at[i + 1] - cuts.at[i];
        const float uvSpan = cuts.uv[i + 1] - cuts.uv[i];
        // For a slice from 10 to 90 with uv 0.25 to 0.75, a fill ending at 50 gives uvHi = 0.25 +
        // 0.5 * 40 / 80 = 0.5.
        uvLo = cuts.uv[i] + uvSpan * (lo - cuts.at[i]) / span;
        uvHi = cuts.uv[i] + uvSpan * (hi - cuts.at[i]) / span;
        return true;
    };
    int count = 0;
    for (int row = 0; row < 3; ++row) {
        // The vertical half is set once per row and shared by its columns; the horizontal half is
        // overwritten for each column before the part is stored.
        ImagePart part;
        if (!clip(y, row, shown.min.y, shown.max.y, part.rect.min.y, part.rect.max.y, part.uvMin.y, part.uvMax.y))
            continue;
        for (int column = 0; column < 3; ++column) {
            if (clip(x, column, shown.min.x, shown.max.x, part.rect.min.x, part.rect.max.x, part.uvMin.x,
                     part.uvMax.x))
                parts[count++] = part;
        }
    }
    return count;
}

bool UiImage::FilledPart(const ScreenRect& area, ScreenRect& part, Vec2& uvMin, Vec2& uvMax) const {
    part = area;
    uvMin = Vec2{0.0f};
    uvMax = Vec2{1.0f};
    if (fillMethod == FillMethod::None) return true;
    // The argument order matters: std::min returns its first argument when a comparison with NaN
    // fails, so NaN reaches the test below instead of turning into a full fill.
    const float amount = std::min(fillAmount, 1.0f);
    if (!(amount > 0.0f)) return false;  // also catches NaN
    const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
    const float length = area.size()[axis] * amount;
    // Any origin other than 1 fills from the left or top. For an area from 100 to 300 and an
    // amount of 0.25, origin 1 shows 250 to 300 with uv from 0.75 to 1.
    if (fillOrigin == 1) {
        part.min[axis] = area.max[axis] - length;
        uvMin[axis] = 1.0f - amount;
    } else {
        part.max[axis] = area.min[axis] + length;
        uvMax[axis] = amount;
    }
    return true;
}

}  // namespace engine
