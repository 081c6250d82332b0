#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/runtime/EngineSystem.h"

namespace engine {

// A segment of the developer view, in world space.
struct DebugLine {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Color color;
};

// The developer view: lines over the picture that show what a player cannot
// see, such as colliders, the navigation mesh and where agents are heading.
// Modules add a source each; the lines are gathered only while the view is
// on. The key "F3" switches it in any frame.
class DebugLines final : public EngineSystem {
public:
    using Source = std::function<void(std::vector<DebugLine>&)>;

    static constexpr const char* kToggleKey = "F3";

    explicit DebugLines(bool on = false) : on_(on) {}

    bool on() const { return on_; }
    void SetOn(bool on) { on_ = on; }
    void AddSource(std::string name, Source source);
    // Every source's lines, in the order the sources were added; none while off.
    std::vector<DebugLine> Collect() const;

    void OnUpdate(Engine& engine) override;

private:
    struct Entry {
        std::string name;
        Source source;
    };
    bool on_;
    std::vector<Entry> sources_;
};

// Adds the twelve edges of a box turned by `rotation` about its centre.
void AddBoxLines(std::vector<DebugLine>& out, const Vec3& centre, const Quat& rotation, const Vec3& halfExtents,
                 const Color& color);

}  // namespace engine
