/*
 * Packs a bake's layers and tiles into one flat file and hands them back after checking them.
 * HashBakeInput gives the key, which CacheFileName turns into a name and WriteCacheFile stores in
 * a fixed header. The payload behind the header is two lists, layers then tiles, each a count
 * followed by length-prefixed blobs; writer and reader must agree on that order. Reading goes from
 * cheap checks to costly ones: header fields, sizes, checksum, then the inside of each layer and
 * tile. The caller's contents change only when all of them pass.
 */
#include "platform/navigation/detail/NavCacheFile.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourTileCacheBuilder.h>

#include "platform/navigation/detail/TileCacheHooks.h"

namespace rb::nav_detail {

namespace {

constexpr std::array<char, 4> kMagic{'R', 'B', 'N', 'M'};
// Bump whenever the bake pipeline or this layout changes, so old files read as stale.
constexpr uint32_t kFormatVersion = 1;

// State carries over between Add calls, so bytes hash the same whether they come in one piece or
// several. Nothing marks where a piece ends; a caller that needs boundaries must add the sizes
// itself.
class Fnv1a64 {
 public:
  void Add(const void* data, size_t size) {
    // The bytes must be unsigned: a negative signed char would be sign-extended and flip the high
    // bits of the hash in the xor.
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      hash_ ^= p[i];
      hash_ *= 0x100000001b3ull;
    }
  }
  // Hashes the raw bytes of the value, so pass scalars: padding inside a struct could make equal
  // values hash differently.
  template <class T>
  void AddValue(const T& value) {
    Add(&value, sizeof(value));
  }
  uint64_t Value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

// The defaults supply magic and version for the writer, which sets the other five fields; the
// reader overwrites the whole struct with the file's bytes.
struct FileHeader {
  std::array<char, 4> magic = kMagic;
  uint32_t version = kFormatVersion;
  uint64_t hash = 0;
  uint64_t vertexCount = 0;
  uint64_t indexCount = 0;
  uint64_t payloadSize = 0;
  uint64_t payloadChecksum = 0;
};
static_assert(sizeof(FileHeader) == 48, "the header is written as raw bytes and must have no padding");

void AppendU32(std::vector<unsigned char>& out, uint32_t v) {
  const auto* p = reinterpret_cast<const unsigned char*>(&v);
  out.insert(out.end(), p, p + sizeof(v));
}

// A bounds-checked reader over the payload.
class Reader {
 public:
  Reader(const unsigned char* data, size_t size) : data_(data), size_(size) {}
  bool ReadU32(uint32_t& v) {
    if (size_ - pos_ < sizeof(v)) return false;
    std::memcpy(&v, data_ + pos_, sizeof(v));
    pos_ += sizeof(v);
    return true;
  }
  bool ReadBlob(Blob& blob) {
    uint32_t n = 0;
    // The length comes from the file, so it is compared with the bytes left before anything is
    // copied. After a failure here pos_ may already be past the length, so the caller has to give
    // up on the whole payload. A length of 0 gives an empty blob.
    if (!ReadU32(n) || size_ - pos_ < n) return false;
    blob.assign(data_ + pos_, data_ + pos_ + n);
    pos_ += n;
    return true;
  }
  bool AtEnd() const { return pos_ == size_; }

 private:
  const unsigned char* data_ = nullptr;
  size_t size_ = 0;
  size_t pos_ = 0;
};

bool ReadBlobs(Reader& reader, std::vector<Blob>& blobs, size_t maxCount) {
  uint32_t count = 0;
  // The count is bounded before the resize, or four damaged bytes could ask for billions of blobs.
  if (!reader.ReadU32(count) || count > maxCount) return false;
  blobs.resize(count);
  for (Blob& b : blobs)
    if (!reader.ReadBlob(b)) return false;
  return true;
}

// Checks what the tile cache trusts in a stored layer: its header, its size once expanded and that
// no cell claims a neighbour outside the layer.
bool CheckLayer(const Blob& blob, const TileGrid& grid, std::string& why) {
  const int headerSize = dtAlign4(sizeof(dtTileCacheLayerHeader));
  if (blob.size() < static_cast<size_t>(headerSize)) {
    why = "layer shorter than its header";
    return false;
  }
  dtTileCacheLayerHeader h{};
  std::memcpy(&h, blob.data(), sizeof(h));
  if (h.magic != DT_TILECACHE_MAGIC || h.version != DT_TILECACHE_VERSION) {
    why = "layer with a wrong magic or version";
    return false;
  }
  // The min and max fields are inclusive cell bounds, so max must stay below the width or height.
  // A layer has to cover a full square tile of the grid it is loaded into.
  if (h.tx < 0 || h.tx >= grid.tilesX || h.ty < 0 || h.ty >= grid.tilesZ || h.tlayer < 0 || h.tlayer >= 255 ||
      h.width != grid.tileSize || h.height != grid.tileSize || h.minx > h.maxx || h.maxx >= h.width ||
      h.miny > h.maxy || h.maxy >= h.height || h.hmin > h.hmax) {
    why = "layer header out of range";
    return false;
  }
  const int w = h.width;
  const int cells = w * h.height;
  // Three byte planes one after the other: heights, areas, connections. A tile 48 cells wide has
  // 2304 cells and expands to 6912 bytes.
  std::vector<unsigned char> grids(static_cast<size_t>(cells) * 3);
  int size = 0;
  RunLengthCompressor codec;
  const dtStatus status = codec.decompress(blob.data() + headerSize, static_cast<int>(blob.size()) - headerSize,
                                           grids.data(), static_cast<int>(grids.size()), &size);
  // The buffer starts zeroed, so a layer that expands short would leave a tail that looks like
  // real cells; the size must match exactly.
  if (dtStatusFailed(status) || size != cells * 3) {
    why = "layer data does not expand to its grid";
    return false;
  }
  const unsigned char* cons = grids.data() + 2 * cells;
  for (int i = 0; i < cells; ++i) {
    const int x = i % w;
    const int y = i / w;
    // The low four bits link to neighbours within the layer; the high four mark portals to other
    // tiles and are not tested. With w = 48, cell 47 is x = 47, y = 0, so its bits 4 and 8 must be
    // clear.
    const unsigned con = cons[i] & 0xf;
    // Directions 0..3 are -x, +y, +x, -y.
    if (((con & 1) && x == 0) || ((con & 2) && y == h.height - 1) || ((con & 4) && x == w - 1) ||
        ((con & 8) && y == 0)) {
      why = "layer cell connected past the layer's edge";
      return false;
    }
  }
  return true;
}

// Checks a stored mesh tile the way Detour will read it: the section sizes its header implies must
// add up to the blob, and every polygon, link and detail triangle must index inside the tile.
bool CheckTile(const Blob& blob, const TileGrid& grid, std::string& why) {
  const size_t headerSize = dtAlign4(sizeof(dtMeshHeader));
  if (blob.size() < headerSize) {
    why = "mesh tile shorter than its header";
    return false;
  }
  dtMeshHeader h{};
  std::memcpy(&h, blob.data(), sizeof(h));
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
    why = "mesh tile with a wrong magic or version";
    return false;
  }
  // The loop below uses the same i for a polygon and its detail mesh, so their counts must be
  // equal. Off-mesh connections must be absent because the size sum has no term for them.
  if (h.x < 0 || h.x >= grid.tilesX || h.y < 0 || h.y >= grid.tilesZ || h.layer < 0 || h.layer >= 255 ||
      h.polyCount <= 0 || h.vertCount <= 0 || h.maxLinkCount < 0 || h.detailMeshCount != h.polyCount ||
      h.detailVertCount < 0 || h.detailTriCount < 0 || h.bvNodeCount < 0 || h.offMeshConCount != 0) {
    why = "mesh tile header out of range";
    return false;
  }
  const auto section = [](size_t unit, int count) {
    return static_cast<size_t>(dtAlign4(static_cast<int>(unit * count)));
  };
  const size_t vertsSize = section(sizeof(float) * 3, h.vertCount);
  const size_t polysSize = section(sizeof(dtPoly), h.polyCount);
  const size_t linksSize = section(sizeof(dtLink), h.maxLinkCount);
  const size_t detailMeshesSize = section(sizeof(dtPolyDetail), h.detailMeshCount);
  const size_t detailVertsSize = section(sizeof(float) * 3, h.detailVertCount);
  const size_t detailTrisSize = section(4, h.detailTriCount);
  const size_t bvSize = section(sizeof(dtBVNode), h.bvNodeCount);
  // The terms stand in the order of the sections in the blob, which the pointers below depend on.
  // Spare bytes are refused as well as missing ones.
  if (headerSize + vertsSize + polysSize + linksSize + detailMeshesSize + detailVertsSize + detailTrisSize + bvSize !=
      blob.size()) {
    why = "mesh tile size does not match its header";
    return false;
  }
  const unsigned char* polyBytes = blob.data() + headerSize + vertsSize;
  const unsigned char* detailBytes = polyBytes + polysSize + linksSize;
  const unsigned char* triBytes = detailBytes + detailMeshesSize + detailVertsSize;
  for (int i = 0; i < h.polyCount; ++i) {
    dtPoly poly{};
    std::memcpy(&poly, polyBytes + sizeof(dtPoly) * static_cast<size_t>(i), sizeof(poly));
    // The upper limit has to be tested before the corner loop, since verts and neis hold
    // DT_VERTS_PER_POLYGON entries each.
    if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON) {
      why = "mesh tile polygon with a bad vertex count";
      return false;
    }
    for (int j = 0; j < poly.vertCount; ++j) {
      // Inside a tile a neighbour is stored as polygon index + 1, with 0 for none, hence > and not
      // >=: with 5 polygons, 5 names the last one and 6 is refused. A value with DT_EXT_LINK holds
      // a tile side instead, so the index test does not apply.
      const bool external = (poly.neis[j] & DT_EXT_LINK) != 0;
      if (poly.verts[j] >= h.vertCount || (!external && poly.neis[j] > h.polyCount)) {
        why = "mesh tile polygon indexes outside the tile";
        return false;
      }
    }
    dtPolyDetail detail{};
    std::memcpy(&detail, detailBytes + sizeof(dtPolyDetail) * static_cast<size_t>(i), sizeof(detail));
    // Widened to 64 bits because the bases are unsigned 32-bit: 4294967295 + 2 would wrap to 1 and
    // pass.
    if (static_cast<int64_t>(detail.vertBase) + detail.vertCount > h.detailVertCount ||
        static_cast<int64_t>(detail.triBase) + detail.triCount > h.detailTriCount) {
      why = "mesh tile detail mesh out of range";
      return false;
    }
    for (int t = 0; t < detail.triCount; ++t) {
      // Four bytes per triangle: three corner indices and a flags byte, which is why k stops at 3.
      const unsigned char* tri = triBytes + 4 * (static_cast<size_t>(detail.triBase) + static_cast<size_t>(t));
      for (int k = 0; k < 3; ++k) {
        // Indices below poly.vertCount name the polygon's own corners and the following ones its
        // extra detail vertices. With 4 corners and 2 extras, 0 to 5 are valid.
        if (tri[k] >= poly.vertCount + detail.vertCount) {
          why = "mesh tile detail triangle out of range";
          return false;
        }
      }
    }
  }
  return true;
}

}  // namespace

// A setting that affects the bake must be added here, or changing it would still find the mesh
// made with the old value. Fields are added one by one, so padding in the settings struct stays
// out of the key.
uint64_t HashBakeInput(const NavGeometry& geometry, const NavMeshBuildSettings& settings) {
  Fnv1a64 h;
  h.AddValue(kFormatVersion);
  // The counts fix where the vertex bytes end and the index bytes begin.
  h.AddValue(static_cast<uint64_t>(geometry.vertices.size()));
  h.Add(geometry.vertices.data(), geometry.vertices.size() * sizeof(glm::vec3));
  h.AddValue(static_cast<uint64_t>(geometry.indices.size()));
  h.Add(geometry.indices.data(), geometry.indices.size() * sizeof(uint32_t));
  h.AddValue(settings.agentRadius);
  h.AddValue(settings.agentHeight);
  h.AddValue(settings.agentMaxClimb);
  h.AddValue(settings.agentMaxSlope);
  h.AddValue(settings.cellSize);
  h.AddValue(settings.cellHeight);
  h.AddValue(settings.tileSize);
  h.AddValue(settings.maxSimplificationError);
  return h.Value();
}

std::filesystem::path CacheFileName(const std::filesystem::path& directory, uint64_t hash) {
  // The name takes 28 characters and a terminator. Short hashes are zero-padded: 0xab gives
  // navmesh-00000000000000ab.bin.
  std::array<char, 32> name{};
  std::snprintf(name.data(), name.size(), "navmesh-%016llx.bin", static_cast<unsigned long long>(hash));
  return directory / name.data();
}

bool WriteCacheFile(const std::filesystem::path& file, uint64_t hash, const NavGeometry& geometry,
                    const CacheContents& contents, std::string& error) {
  std::vector<unsigned char> payload;
  // One blob of 5 bytes in the first list and none in the second make 4 + 4 + 5 + 4 = 17 payload
  // bytes.
  for (const std::vector<Blob>* list : {&contents.layers, &contents.tiles}) {
    AppendU32(payload, static_cast<uint32_t>(list->size()));
    for (const Blob& b : *list) {
      AppendU32(payload, static_cast<uint32_t>(b.size()));
      payload.insert(payload.end(), b.begin(), b.end());
    }
  }
  FileHeader header;
  header.hash = hash;
  header.vertexCount = geometry.vertices.size();
  header.indexCount = geometry.indices.size();
  header.payloadSize = payload.size();
  Fnv1a64 checksum;
  checksum.Add(payload.data(), payload.size());
  header.payloadChecksum = checksum.Value();

  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // The error code is tested, not the return value, which is also false when the directory already
  // exists.
  if (ec) {
    error = file.parent_path().string() + ": cannot create the cache directory: " + ec.message();
    return false;
  }
  // The temporary file sits beside the target, so the rename stays within one directory.
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof(header));
    out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
    // Closing flushes the buffer, so the test after it also catches a late write error, as well as
    // a failed open.
    out.close();
    if (!out) {
      std::filesystem::remove(temp, ec);
      error = temp.string() + ": cannot write the navigation cache";
      return false;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    error = file.string() + ": cannot replace the navigation cache: " + ec.message();
    return false;
  }
  return true;
}

CacheReadResult ReadCacheFile(const std::filesystem::path& file, uint64_t hash, const NavGeometry& geometry,
                              const TileGrid& grid, CacheContents& contents, std::string& error) {
  std::error_code ec;
  // A failed lookup also ends here as Missing, with `error` left untouched.
  if (!std::filesystem::exists(file, ec)) return CacheReadResult::Missing;
  const auto reject = [&](const std::string& why) {
    error = file.string() + ": " + why + "; baking again";
    return CacheReadResult::Rejected;
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) return reject("cannot open the navigation cache");
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return reject("cannot read the navigation cache");

  FileHeader header;
  if (bytes.size() < sizeof(header)) return reject("truncated header");
  std::memcpy(&header, bytes.data(), sizeof(header));
  if (header.magic != kMagic) return reject("not a navigation cache (wrong magic)");
  // Tested before the remaining fields, whose meaning depends on the version.
  if (header.version != kFormatVersion) return reject("stale format version " + std::to_string(header.version));
  if (header.hash != hash || header.vertexCount != geometry.vertices.size() ||
      header.indexCount != geometry.indices.size())
    return reject("made for other geometry or settings");
  // The size was found to be at least a header above, so the subtraction cannot wrap.
  if (header.payloadSize != bytes.size() - sizeof(header)) return reject("truncated or oversized payload");
  const unsigned char* payload = bytes.data() + sizeof(header);
  Fnv1a64 checksum;
  checksum.Add(payload, header.payloadSize);
  if (checksum.Value() != header.payloadChecksum) return reject("checksum mismatch (corrupt data)");

  Reader reader(payload, header.payloadSize);
  // The same limit of 255 layers per grid cell as in the header checks: a 4 by 3 grid allows 3060
  // blobs in each list.
  const size_t maxBlobs = static_cast<size_t>(grid.tilesX) * static_cast<size_t>(grid.tilesZ) * 255;
  CacheContents read;
  if (!ReadBlobs(reader, read.layers, maxBlobs) || !ReadBlobs(reader, read.tiles, maxBlobs) || !reader.AtEnd())
    return reject("malformed payload");
  std::string why;
  for (const Blob& b : read.layers)
    if (!CheckLayer(b, grid, why)) return reject(why);
  for (const Blob& b : read.tiles)
    if (!CheckTile(b, grid, why)) return reject(why);
  contents = std::move(read);
  return CacheReadResult::Loaded;
}

}  // namespace rb::nav_detail
