/*
 * Walks the screen-space canvases of a scene, records where their objects land in window pixels,
 * and turns that record into a list of plain-word problems. ReportUiLayout sends each canvas
 * through a LayoutCollector, which descends depth first and appends items in the order it meets
 * them. Items refer to their panel and ancestors by index into the same vector, so the items must
 * not be reordered or removed before CheckUiLayout reads them. CheckUiLayout needs only the
 * report, not the scene.
 */
#include "engine/render/UiLayoutReport.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/render/TextLayout.h"
#include "engine/runtime/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Rounding and antialiasing: a pixel either way is no fault.
constexpr float kLayoutSlack = 1.0f;

// Walks up the parents and puts each name in front, so Label under Panel under Hud becomes
// "Hud/Panel/Label".
std::string LayoutPathOf(const GameObject& object) {
    std::string path = object.name();
    for (const Transform* up = object.transform().parent(); up; up = up->parent()) {
        path = up->gameObject().name() + "/" + path;
    }
    return path;
}

// One enabled pressable is enough. A Pressable that is not a Component has no enabled flag to ask,
// so it counts as enabled.
bool LayoutHasPressable(const GameObject& object) {
    for (const Pressable* pressable : object.GetComponents<Pressable>()) {
        const auto* component = dynamic_cast<const Component*>(pressable);
        if (!component || component->enabled()) return true;
    }
    return false;
}

// Holds the report by reference, so the report must outlive it. Between calls, panel_ and
// ancestors_ describe the path from the canvas down to the object being visited.
class LayoutCollector {
public:
    LayoutCollector(UiLayoutReport& report, UiLayoutDetail detail) : report_(report), detail_(detail) {}

    void Collect(const GameObject& object, float alpha) {
        if (!object.activeInHierarchy()) return;
        // Returns before the children are reached, so a world-space canvas nested in a
        // screen-space one drops out with its whole subtree.
        if (const Canvas* nested = object.GetComponent<Canvas>();
            nested && nested->renderMode == CanvasRenderMode::WorldSpace) {
            return;
        }
        if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
            // Group alphas multiply on the way down: 0.5 inside 0.5 leaves 0.25, and a single 0
            // hides everything below it. A disabled group changes nothing.
            alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        }
        if (alpha <= 0.0f) return;
        // Add may change both the panel and the ancestor list for the children. They are put back
        // after the subtree, or the next sibling would inherit this object's image and index.
        const int panelAbove = panel_;
        const std::size_t above = ancestors_.size();
        if (const UiRect* rect = object.GetComponent<UiRect>()) Add(object, *rect);
        for (const Transform* child : object.transform().children()) Collect(child->gameObject(), alpha);
        panel_ = panelAbove;
        ancestors_.resize(above);
    }

private:
    void Add(const GameObject& object, const UiRect& rect) {
        // Sets no text and leaves `panel` at -1 and `ancestors` empty, so only the rect tests of
        // CheckUiLayout have anything to work on in such a report.
        if (detail_ == UiLayoutDetail::ButtonsOnly) {
            if (LayoutHasPressable(object)) {
                UiLayoutItem item;
                item.path = LayoutPathOf(object);
                item.kind = UiItemKind::Button;
                item.rect = rect.Rect(report_.window);
                report_.items.push_back(std::move(item));
            }
            return;
        }
        UiLayoutItem item;
        item.path = LayoutPathOf(object);
        item.rect = rect.Rect(report_.window);
        const UiImage* image = object.GetComponent<UiImage>();
        item.hasImage = image && image->enabled();
        const UiText* text = object.GetComponent<UiText>();
        if (text) {
            const UiTextSetting set = SetUiText(*text, rect, report_.window);
            item.hasText = set.font && !set.block.lines.empty();
            if (item.hasText) {
                item.textRect = set.LinesRect();
                item.textFits = set.block.fits;
            }
        }
        // The first match wins: a button with an image and a text is a Button, and an enabled text
        // on an image is a Text even when it has no lines set.
        item.kind = LayoutHasPressable(object) ? UiItemKind::Button
                    : text && text->enabled()  ? UiItemKind::Text
                    : item.hasImage            ? UiItemKind::Image
                                               : UiItemKind::Group;
        // The order matters here. The panel is updated before it is stored, so an item with an
        // image is its own panel; the ancestors are copied before its own index is added, so it is
        // never its own ancestor.
        const std::size_t index = report_.items.size();
        if (item.hasImage) panel_ = int(index);
        item.panel = panel_;
        item.ancestors = ancestors_;
        report_.items.push_back(std::move(item));
        ancestors_.push_back(index);
    }

    UiLayoutReport& report_;
    UiLayoutDetail detail_;
    int panel_ = -1;
    std::vector<std::size_t> ancestors_;
};

// With an outer edge at 100, an inner edge at 100.8 still counts as inside and one at 101.5 does
// not.
bool LayoutInside(const ScreenRect& inner, const ScreenRect& outer) {
    return inner.min.x >= outer.min.x - kLayoutSlack && inner.min.y >= outer.min.y - kLayoutSlack &&
           inner.max.x <= outer.max.x + kLayoutSlack && inner.max.y <= outer.max.y + kLayoutSlack;
}

// Sharing more than a sliver of slack.
bool LayoutOverlap(const ScreenRect& a, const ScreenRect& b) {
    // Rects that touch or share up to a pixel do not overlap: one ending at 100 and one starting
    // at 99.5 pass, since 99.5 is not below 99.
    return a.min.x < b.max.x - kLayoutSlack && b.min.x < a.max.x - kLayoutSlack && a.min.y < b.max.y - kLayoutSlack &&
           b.min.y < a.max.y - kLayoutSlack;
}

// Rounds for reading only; the tests compare the unrounded values.
std::string LayoutPixels(const ScreenRect& r) {
    std::ostringstream text;
    text << "[" << std::lround(r.min.x) << ", " << std::lround(r.min.y) << ", " << std::lround(r.max.x) << ", "
         << std::lround(r.max.y) << "]";
    return text.str();
}

bool LayoutIsAbove(const UiLayoutItem& item, std::size_t other) {
    return std::find(item.ancestors.begin(), item.ancestors.end(), other) != item.ancestors.end();
}

}  // namespace

UiLayoutReport ReportUiLayout(const Scene& scene, Vec2 window, UiLayoutDetail detail) {
    UiLayoutReport report;
    report.window = window;
    // The negation also catches NaN. The report then has no items but still carries the window
    // size.
    if (!(window.x > 0.0f && window.y > 0.0f)) return report;
    LayoutCollector collector(report, detail);
    for (const Canvas* canvas : CanvasesInDrawOrder(scene)) collector.Collect(canvas->gameObject(), 1.0f);
    return report;
}

std::vector<std::string> CheckUiLayout(const UiLayoutReport& report) {
    std::vector<std::string> problems;
    const ScreenRect window{{0.0f, 0.0f}, report.window};
    const auto& items = report.items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const UiLayoutItem& item = items[i];
        if (item.hasText && !item.textFits) {
            problems.push_back("'" + item.path + "': its text does not fit its rect " + LayoutPixels(item.rect));
        }
        // The panel index is tested before it is used, as -1 means no image on the item or above
        // it.
        if (item.hasText && item.panel >= 0 && !LayoutInside(item.textRect, items[std::size_t(item.panel)].rect)) {
            const UiLayoutItem& panel = items[std::size_t(item.panel)];
            problems.push_back("'" + item.path + "': its text " + LayoutPixels(item.textRect) +
                               " spills out of its panel '" + panel.path + "' " + LayoutPixels(panel.rect));
        }
        // What shows: an image's or a button's rect, a text's set lines.
        if ((item.hasImage || item.kind == UiItemKind::Button) && !LayoutInside(item.rect, window)) {
            problems.push_back("'" + item.path + "' " + LayoutPixels(item.rect) + " lies partly off the window " +
                               LayoutPixels(window));
        } else if (item.hasText && !LayoutInside(item.textRect, window)) {
            // Reached only when the rect raised no complaint, so an object is reported at most
            // once for leaving the window.
            problems.push_back("'" + item.path + "': its text " + LayoutPixels(item.textRect) +
                               " lies partly off the window " + LayoutPixels(window));
        }
        if (item.kind != UiItemKind::Button) continue;
        // Starting after i looks at each pair once, which is why the ancestor test below runs both
        // ways.
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const UiLayoutItem& other = items[j];
            if (other.kind != UiItemKind::Button || LayoutIsAbove(other, i) || LayoutIsAbove(item, j)) continue;
            // Must come before the overlap test, which a button lying inside another would also
            // meet.
            if (LayoutInside(item.rect, other.rect) || LayoutInside(other.rect, item.rect)) continue;
            if (LayoutOverlap(item.rect, other.rect)) {
                problems.push_back("buttons '" + item.path + "' " + LayoutPixels(item.rect) + " and '" + other.path +
                                   "' " + LayoutPixels(other.rect) + " overlap");
            }
        }
    }
    return problems;
}

}  // namespace engine
