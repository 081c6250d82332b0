#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavBuildInput.h"

namespace bench {

// The least a wave of chasing zombies costs on the bare libraries: a
// DetourCrowd of the agents on a single-tile mesh of the arena, and a Bullet
// collision world of the player, the train's cars, the traps and the agents'
// capsules. Each frame every agent asks two sphere questions (is the player
// near, which traps are near), heads for the player when near and for the
// train otherwise, the crowd moves and the capsules follow their agents.
class BareWave {
public:
    struct Scene {
        engine::NavBuildInput arena;  // the floor, the cars as obstacle boxes
        engine::Vec3 player{0.0f};
        std::vector<engine::Vec3> traps;
        std::vector<engine::Vec3> starts;  // one per agent
        float detectionRadius = 10.0f;
    };

    // The game arena's floor and the train's three cars, with no agents yet.
    static Scene TrainArena();

    explicit BareWave(const Scene& scene);
    ~BareWave();
    BareWave(const BareWave&) = delete;
    BareWave& operator=(const BareWave&) = delete;

    const char* error() const;
    int agentCount() const;
    void Frame(float dt);
    // Agents within reach of the train's side this frame.
    int agentsNearTrain() const { return nearTrain_; }
    // Traps the agents' questions found this frame, counted once per agent.
    int trapsNear() const { return trapsNear_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int nearTrain_ = 0;
    int trapsNear_ = 0;
};

}  // namespace bench
