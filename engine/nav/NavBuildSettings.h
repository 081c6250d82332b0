#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Reflect.h"

namespace engine {

// How a navigation mesh is built and how its crowd is sized. Lengths in metres,
// the slope in degrees.
struct NavBuildSettings {
    float cellSize = 0.2f;    // horizontal voxel size
    float cellHeight = 0.1f;  // vertical voxel size
    float agentRadius = 0.4f;  // walls and obstacles are kept this far from the walkable area
    float agentHeight = 1.8f;
    float maxClimb = 0.4f;  // highest step an agent walks up
    float maxSlope = 45.0f;
    int maxAgents = 512;
    float maxAgentRadius = 1.0f;  // largest agent the crowd's neighbour search allows for
    // How far from a requested point the mesh is searched: placing and warping
    // agents, and destinations off the mesh.
    Vec3 placementExtent{1.0f, 2.0f, 1.0f};
    Vec3 destinationExtent{5.0f, 5.0f, 5.0f};
    // The mesh is built in square tiles of this many cells a side; an obstacle
    // switched on or off rebuilds only the tiles it touches.
    int tileSize = 128;
    int maxObstacles = 256;  // run-time obstacles carving the mesh at once
    // How far, in cells, a polygon's edge may stray from the ground it
    // outlines: higher gives fewer, larger polygons and a cheaper crowd.
    float maxEdgeError = 1.3f;
};
ENGINE_RECORD(NavBuildSettings, cellSize, cellHeight, agentRadius, agentHeight, maxClimb, maxSlope, maxAgents,
              maxAgentRadius, placementExtent, destinationExtent, tileSize, maxObstacles, maxEdgeError)

// The build settings as a data asset, for levels to author.
class NavMeshSettings : public DataAsset {
public:
    NavBuildSettings build;
};
ENGINE_ASSET(NavMeshSettings, build)

}  // namespace engine
