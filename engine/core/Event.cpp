/*
 * Keeps one process-wide list of static events, each with the function that resets it.
 */
#include "engine/core/Event.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

std::vector<std::pair<void*, void (*)(void*)>>& StaticEvents() {
    // Built on first use, so events constructed during static initialization find it ready
    // whatever the order of source files.
    static std::vector<std::pair<void*, void (*)(void*)>> events;
    return events;
}

}  // namespace

void detail::TrackStaticEvent(void* event, void (*reset)(void*)) { StaticEvents().emplace_back(event, reset); }

void detail::UntrackStaticEvent(void* event) {
    std::erase_if(StaticEvents(), [event](const auto& entry) { return entry.first == event; });
}

void ResetStaticEvents() {
    for (const auto& [event, reset] : StaticEvents()) reset(event);
}

}  // namespace engine
