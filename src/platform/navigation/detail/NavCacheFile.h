#pragma once
// The on-disk cache of a bake: the compressed tile-cache layers (needed again whenever obstacles
// change) and the ready mesh tiles (so loading costs no rebuild). Files are in native byte order:
// they are per-machine data, re-baked when anything about the input or the format changes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/navigation/NavGeometry.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/detail/NavTileBuilder.h"

namespace rb::nav_detail {

struct CacheContents {
  std::vector<Blob> layers;  ///< tile-cache layers, as made by BuildTileLayers
  std::vector<Blob> tiles;   ///< mesh tiles, as made by dtCreateNavMeshData
};

/// 64-bit FNV-1a over the vertex and index bytes and every bake setting (and the format version).
uint64_t HashBakeInput(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

/// `directory`/navmesh-<16 hex digits of hash>.bin
std::filesystem::path CacheFileName(const std::filesystem::path& directory, uint64_t hash);

/// Writes atomically (to a temporary file, then renamed over `file`); false with a message.
[[nodiscard]] bool WriteCacheFile(const std::filesystem::path& file, uint64_t hash, const NavGeometry& geometry,
                                  const CacheContents& contents, std::string& error);

enum class CacheReadResult {
  Missing,   ///< no file: nothing to report
  Loaded,    ///< `contents` holds checked data
  Rejected,  ///< the file is corrupt, stale or unreadable; `error` says why, naming the file
};

/// Reads and checks a cache file: header, format version, hash and sizes, a checksum over the
/// payload, and the structure of every layer and tile against `grid`.
CacheReadResult ReadCacheFile(const std::filesystem::path& file, uint64_t hash, const NavGeometry& geometry,
                              const TileGrid& grid, CacheContents& contents, std::string& error);

}  // namespace rb::nav_detail
