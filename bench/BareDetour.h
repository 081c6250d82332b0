#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavBuildInput.h"

namespace bench {

// The level as one Recast tile, voxelised with the engine's default settings
// (0.2 m cells, 0.4 m agent radius, boxes cut out before the erosion).
// Empty when the build fails.
std::vector<unsigned char> BareCrowdMesh(const engine::NavBuildInput& level);

// Bare DetourCrowd on such a mesh, its agents set up as the engine sets up a
// default agent (radius 0.4, height 1.8, speed 3.5, acceleration 8, avoidance).
class BareCrowd {
public:
    BareCrowd(const engine::NavBuildInput& level, const std::vector<engine::Vec3>& starts);
    ~BareCrowd();
    BareCrowd(const BareCrowd&) = delete;
    BareCrowd& operator=(const BareCrowd&) = delete;

    // Empty when the crowd is ready; else why not.
    const char* error() const { return error_; }
    int agentCount() const;
    int polygonCount() const;
    // Each agent heads for its own target; targets are looked up on the mesh
    // once per distinct point.
    void SetTargets(const std::vector<engine::Vec3>& targets);
    // Every agent heads for the one target.
    void SetTarget(const engine::Vec3& target);
    void Update(float dt);
    engine::Vec3 Position(int agent) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    const char* error_ = nullptr;
};

}  // namespace bench
