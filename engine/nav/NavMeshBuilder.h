#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavBuildInput.h"

namespace engine {

// The ground voxelised into a grid of square tiles, each tile's walkable
// layers packed by the layer codec, ready for the tile cache that turns them
// into mesh tiles (and again whenever an obstacle changes one).
struct NavTileLayers {
    Vec3 origin{0.0f};  // the grid's lowest corner
    int tilesX = 0;
    int tilesZ = 0;
    int tileCells = 0;  // cells along a tile's side
    std::vector<std::vector<unsigned char>> layers;
};

// Most layers one tile may hold (ground stacked above ground).
inline constexpr int kNavMaxLayersPerTile = 32;

// Bad input fails with a reason and leaves `out` empty. The polygon count of
// the result is left for the mesh to report.
NavBuildResult BuildNavTileLayers(const NavBuildInput& input, NavTileLayers& out);

}  // namespace engine
