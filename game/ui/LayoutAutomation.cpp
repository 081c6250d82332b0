/*
 * Builds a JSON snapshot of the UI as it is laid out now. The layouts are updated first, then a
 * single report of the scene supplies both the item entries and the problem check, so the two
 * agree.
 */
#include "game/ui/LayoutAutomation.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/UiLayoutReport.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiEvents.h"
#include "game/ui/UiDumpValues.h"

namespace {

// "button", "text", "image" or "group".
std::string LayoutKindName(engine::UiItemKind kind) {
    std::string name = engine::EnumName(kind);
    // tolower is undefined for a negative char, hence the cast to unsigned char first.
    if (!name.empty()) name[0] = char(std::tolower(static_cast<unsigned char>(name[0])));
    return name;
}

}  // namespace

engine::Json UiLayoutSection() {
    engine::Engine* running = engine::Engine::CurrentOrNull();
    if (!running) return nullptr;
    const engine::Vec2 window = running->platform().ScreenSize();
    // Asking for both sizes to be positive and negating that turns away NaN as well as zero and
    // negative sizes.
    if (!(window.x > 0.0f && window.y > 0.0f)) return nullptr;
    running->Get<engine::UiEventSystem>().UpdateLayouts(*running);
    const engine::UiLayoutReport report = engine::ReportUiLayout(running->scene(), window);
    engine::Json items = engine::Json::array();
    for (const engine::UiLayoutItem& item : report.items) {
        // A panel is an index into the same report's items, written out as that item's path; a
        // negative index gives null, as does textRect for an item without text.
        items.push_back({
            {"path", item.path},
            {"kind", LayoutKindName(item.kind)},
            {"rect", WindowShares(item.rect, window)},
            {"textRect", item.hasText ? WindowShares(item.textRect, window) : engine::Json()},
            {"panel", item.panel >= 0 ? engine::Json(report.items[std::size_t(item.panel)].path) : engine::Json()},
        });
    }
    return {{"problems", engine::CheckUiLayout(report)}, {"items", items}};
}
