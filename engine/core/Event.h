#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"

namespace engine {

// Multicast event. Adding appends (the same handler added twice runs twice);
// removing takes away one equal handler, the one added last, and removing an
// absent handler does nothing. Raising calls the handlers in the order they were
// added, on a snapshot: changes made by a handler apply from the next raise on.
template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    // Starts with one handler, so the list is never empty.
    explicit Event(Handler first) { *this += std::move(first); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Event& operator+=(Handler handler) {
        if (!handler) return *this;
        auto next = std::make_shared<std::vector<Handler>>();
        if (handlers_) {
            next->reserve(handlers_->size() + 1);
            // Members of destroyed objects can never run again; drop them here.
            std::copy_if(handlers_->begin(), handlers_->end(), std::back_inserter(*next),
                         [](const Handler& h) { return h.IsCallable(); });
        }
        next->push_back(std::move(handler));
        handlers_ = std::move(next);
        return *this;
    }

    Event& operator-=(const Handler& handler) {
        if (!handlers_) return *this;
        const auto found = std::find(handlers_->rbegin(), handlers_->rend(), handler);
        if (found == handlers_->rend()) return *this;
        auto next = std::make_shared<std::vector<Handler>>(*handlers_);
        next->erase(next->begin() + (std::distance(found, handlers_->rend()) - 1));
        handlers_ = std::move(next);
        return *this;
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const std::vector<Handler>> snapshot = handlers_;
        if (!snapshot) return;
        for (const Handler& h : *snapshot) h(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    bool IsEmpty() const { return !handlers_ || handlers_->empty(); }
    std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
    void Clear() { handlers_.reset(); }

private:
    std::shared_ptr<const std::vector<Handler>> handlers_;
};

// Static events that last the whole process while their subscribers belong to
// one engine: every engine, as it ends, calls ResetStaticEvents, which takes
// away all they gathered and leaves each with the handler it started with.
void ResetStaticEvents();

namespace detail {
void TrackStaticEvent(void* event, void (*reset)(void*));
void UntrackStaticEvent(void* event);
}  // namespace detail

template <class... Args>
class StaticEvent : public Event<Args...> {
public:
    using Handler = typename Event<Args...>::Handler;

    StaticEvent() { detail::TrackStaticEvent(this, &ResetThunk); }
    explicit StaticEvent(Handler first) : Event<Args...>(first), first_(std::move(first)) {
        detail::TrackStaticEvent(this, &ResetThunk);
    }
    ~StaticEvent() { detail::UntrackStaticEvent(this); }

private:
    static void ResetThunk(void* self) {
        auto* event = static_cast<StaticEvent*>(self);
        event->Clear();
        *event += event->first_;
    }

    Handler first_;
};

}  // namespace engine
