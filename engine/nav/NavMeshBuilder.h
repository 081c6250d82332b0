#pragma once

#include <vector>

#include "engine/nav/NavBuildInput.h"

namespace engine {

// Voxelises the input and turns it into the data of a one-tile navigation mesh
// (the bytes the mesh loads). Each polygon's flags are its area's bit, so a
// query's area mask is its include flags. Bad input fails with a reason.
NavBuildResult BuildNavMeshData(const NavBuildInput& input, std::vector<unsigned char>& data);

}  // namespace engine
