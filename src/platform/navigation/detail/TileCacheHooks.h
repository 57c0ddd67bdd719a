#pragma once
// The two plug-ins the tile cache needs: a compressor for stored tile layers and the step that
// gives built polygons their flags.
#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

namespace rb::nav_detail {

/// Polygon flag every walkable polygon carries; query filters include it.
inline constexpr unsigned short kWalkableFlag = 0x01;

/// Byte run-length coding. Tile layers are mostly long runs of equal heights, areas and
/// connections, so this shrinks them several times at almost no cost.
/// A control byte c < 128 is followed by c + 1 literal bytes; c >= 128 by one byte repeated c - 125 times.
class RunLengthCompressor final : public dtTileCacheCompressor {
 public:
  int maxCompressedSize(const int bufferSize) override;
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override;
};

/// Marks every polygon of the walkable area as walkable.
class WalkableFlagsProcess final : public dtTileCacheMeshProcess {
 public:
  void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

}  // namespace rb::nav_detail
