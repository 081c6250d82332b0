#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Ui.h"

namespace engine {

class Scene;

// What a laid-out object shows: something pressable (Button or any other
// Pressable), a text, an image, or only a rect that holds others.
enum class UiItemKind { Group, Button, Text, Image };
ENGINE_ENUM(UiItemKind, Group, Button, Text, Image)

// One object the player sees on a screen-space canvas, in window pixels.
struct UiLayoutItem {
    std::string path;  // object names from the root, separated by '/'
    UiItemKind kind = UiItemKind::Group;
    ScreenRect rect;
    bool hasImage = false;
    bool hasText = false;   // a text with lines set
    ScreenRect textRect;    // what its set lines cover
    bool textFits = true;   // the set lines fit its rect
    int panel = -1;         // the item of the nearest image on it or above it; -1 for none
    std::vector<std::size_t> ancestors;  // the items above it, nearest last
};

struct UiLayoutReport {
    Vec2 window{0.0f};
    std::vector<UiLayoutItem> items;  // in draw order
};

// How much a report holds: every item with its texts set, or only the
// buttons (cheap enough to read every few frames).
enum class UiLayoutDetail { Everything, ButtonsOnly };

// Every active object with a rect under an active screen-space canvas whose
// canvas groups leave it visible, laid out for a window of that size, texts
// set as the renderer sets them. World-space canvases are left out. Layout
// groups are read as they stand: rebuild them first.
UiLayoutReport ReportUiLayout(const Scene& scene, Vec2 window, UiLayoutDetail detail = UiLayoutDetail::Everything);

// What is wrong with the layout, in plain words naming the objects: a text
// set beyond its panel or too big for its own rect, two buttons that overlap
// (one inside the other is one widget), anything drawn partly off the window.
// A pixel of slack everywhere.
std::vector<std::string> CheckUiLayout(const UiLayoutReport& report);

}  // namespace engine
