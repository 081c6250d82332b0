/*
 * Gathers line segments from the registered callbacks while the view is on, and turns a rotated
 * box into its edges for a callback to add.
 */
#include "engine/runtime/DebugLines.h"

#include <utility>

#include "engine/runtime/Input.h"

namespace engine {

void DebugLines::AddSource(std::string name, Source source) {
    if (source) sources_.push_back({std::move(name), std::move(source)});
}

std::vector<DebugLine> DebugLines::Collect() const {
    std::vector<DebugLine> lines;
    if (!on_) return lines;
    for (const Entry& entry : sources_) entry.source(lines);
    return lines;
}

void DebugLines::OnUpdate(Engine&) {
    if (Input::KeyPressed(kToggleKey)) on_ = !on_;
}

void AddBoxLines(std::vector<DebugLine>& out, const Vec3& centre, const Quat& rotation, const Vec3& halfExtents,
                 const Color& color) {
    Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // Bit 0 of i picks the x side, bit 1 the y side and bit 2 the z side: corner 5 (binary
        // 101) lies at +x, -y, +z.
        const Vec3 sign(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
        corners[i] = centre + rotation * (sign * halfExtents);
    }
    // Corners one bit apart share an edge.
    for (int i = 0; i < 8; ++i) {
        for (int bit = 1; bit < 8; bit <<= 1) {
            // Only the end with the bit clear adds the edge, so none is added twice.
            if (!(i & bit)) out.push_back({corners[i], corners[i | bit], color});
        }
    }
}

}  // namespace engine
