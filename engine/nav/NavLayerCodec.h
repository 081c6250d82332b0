#pragma once

struct dtTileCacheCompressor;

namespace engine {

// Packs the tile cache's layers with a run-length code: a layer is mostly
// long runs of equal heights, areas and edge bits.
dtTileCacheCompressor& NavLayerCodec();

}  // namespace engine
