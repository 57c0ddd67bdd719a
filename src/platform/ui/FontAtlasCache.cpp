/*
 * Stores a finished atlas as a flat binary file and rebuilds it from there, refusing the file on
 * any mismatch instead of repairing it. HashFontBakeInput turns the bake's input into a key,
 * FontAtlasCacheFile turns the key into a path, and the write and read functions share that key.
 * Writer and Reader copy values as raw memory in the machine's own byte order, without tags or
 * padding, so both functions must go through the same fields in the same order and widths. A
 * change to one needs the same change in the other and a new kFormatVersion.
 */
#include "platform/ui/FontAtlasCache.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <tuple>

#include <unistd.h>

namespace rb {
namespace {

constexpr char kMagic[4] = {'R', 'B', 'F', 'A'};
// Bumped whenever the layout below or the way a bake turns out changes.
constexpr uint32_t kFormatVersion = 1;
// Far above any real atlas; a count beyond it means the file is not one of ours.
constexpr uint32_t kMaxCount = 1u << 20;
// With at most 4 channels this limits the pixel block to 16384 × 16384 × 4 bytes, 1 GiB, so the
// size product in ReadFontAtlasCache cannot overflow.
constexpr int kMaxSide = 16384;

// FNV-1a: each byte is mixed in before the multiplication, and the unsigned product wraps by
// design. Start value and multiplier are the standard 64-bit ones.
struct Fnv {
  uint64_t h = 14695981039346656037ull;
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= p[i];
      h *= 1099511628211ull;
    }
  }
  // Hashes the value's bytes in memory, so T must have no padding and hold no pointers; the
  // callers pass plain numbers.
  template <typename T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
};

// Appends to a growing buffer, so the whole file exists in memory before the disk is touched.
class Writer {
 public:
  template <typename T>
  void Put(const T& v) {
    const auto* p = reinterpret_cast<const char*>(&v);
    bytes_.insert(bytes_.end(), p, p + sizeof v);
  }
  void PutBytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const char*>(data);
    bytes_.insert(bytes_.end(), p, p + n);
  }
  const std::vector<char>& Bytes() const { return bytes_; }

 private:
  std::vector<char> bytes_;
};

// A cursor over a borrowed buffer, which must outlive the reader. A read that asks for more than
// is left fails without moving the cursor.
class Reader {
 public:
  explicit Reader(const std::vector<char>& bytes) : bytes_(bytes) {}
  template <typename T>
  bool Get(T& v) {
    // at_ never passes the size, so this subtraction cannot wrap, whereas adding a large length to
    // at_ could.
    if (bytes_.size() - at_ < sizeof v) return false;
    std::memcpy(&v, bytes_.data() + at_, sizeof v);
    at_ += sizeof v;
    return true;
  }
  // Also fails on NaN and infinity, so no such number reaches the glyph geometry or metrics. The
  // cursor has already moved by then; callers give up on the first failure.
  bool GetFloat(float& v) { return Get(v) && std::isfinite(v); }
  bool GetVec2(glm::vec2& v) { return GetFloat(v.x) && GetFloat(v.y); }
  bool GetBytes(std::vector<uint8_t>& out, std::size_t n) {
    if (bytes_.size() - at_ < n) return false;
    out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
    at_ += n;
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  const std::vector<char>& bytes_;
  std::size_t at_ = 0;
};

// An empty file gives an empty vector, which differs from the nullopt of a file that cannot be
// opened or read.
std::optional<std::vector<char>> ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

std::optional<uint64_t> HashFontBakeInput(std::span<const std::string> facePaths, const FontAtlasSettings& settings) {
  Fnv fnv;
  // Hashing the version as well means a new format also gets new file names, so old files are not
  // even opened.
  fnv.Value(kFormatVersion);
  // The order of the paths counts, as it decides which face supplies a character. Only the
  // contents are hashed, so moving a font file keeps the key.
  for (const std::string& path : facePaths) {
    const std::optional<std::vector<char>> bytes = ReadWhole(path);
    if (!bytes) return std::nullopt;
    // The length between files keeps two splits of the same bytes apart.
    fnv.Value(static_cast<uint64_t>(bytes->size()));
    fnv.Bytes(bytes->data(), bytes->size());
  }
  // Every setting that affects the bake has to be hashed here; one left out would let an atlas
  // baked with its old value be reused.
  fnv.Value(settings.pixelSize);
  fnv.Value(settings.spread);
  fnv.Value(settings.atlasWidth);
  fnv.Value(static_cast<uint64_t>(settings.codepoints.size()));
  for (const char32_t c : settings.codepoints) fnv.Value(static_cast<uint32_t>(c));
  return fnv.h;
}

std::filesystem::path FontAtlasCacheFile(const std::filesystem::path& directory, uint64_t hash) {
  char name[40];
  // The name takes 10 + 16 + 4 characters plus the terminator, 31 of the 40 bytes. A hash of 0x1f
  // gives fontatlas-000000000000001f.bin.
  std::snprintf(name, sizeof name, "fontatlas-%016llx.bin", static_cast<unsigned long long>(hash));
  return directory / name;
}

// The built-in flag is not part of the file; Bake in FontLibrary.cpp does not store atlases that
// have it set.
bool WriteFontAtlasCache(const std::filesystem::path& file, uint64_t hash, const FontAtlas& atlas) {
  Writer w;
  w.PutBytes(kMagic, sizeof kMagic);
  w.Put(kFormatVersion);
  // Stored inside the file as well as in its name, so a file copied or renamed to another key is
  // refused.
  w.Put(hash);
  w.Put(atlas.Metrics().ascent);
  w.Put(atlas.Metrics().descent);
  w.Put(atlas.Metrics().lineGap);
  w.Put(atlas.PixelSize());
  // Cast to fixed-width types so the layout does not depend on the size of int or size_t.
  w.Put(static_cast<int32_t>(atlas.Spread()));
  w.Put(static_cast<uint32_t>(atlas.Glyphs().size()));
  // Each glyph takes 40 bytes: 4 for the code point, 4 for the advance and 8 for each of the four
  // vectors.
  for (const FontGlyph& g : atlas.Glyphs()) {
    w.Put(static_cast<uint32_t>(g.codepoint));
    w.Put(g.advance);
    for (const glm::vec2& v : {g.quadMin, g.quadMax, g.uvMin, g.uvMax}) {
      w.Put(v.x);
      w.Put(v.y);
    }
  }
  const UiImage& image = atlas.Pixels();
  w.Put(static_cast<int32_t>(image.width));
  w.Put(static_cast<int32_t>(image.height));
  w.Put(static_cast<int32_t>(image.channels));
  w.Put(static_cast<uint64_t>(image.pixels.size()));
  w.PutBytes(image.pixels.data(), image.pixels.size());
  // KerningPairs returns the pairs sorted, so their order in the file does not depend on the hash
  // map's.
  const auto kerning = atlas.KerningPairs();
  w.Put(static_cast<uint32_t>(kerning.size()));
  for (const auto& [left, right, em] : kerning) {
    w.Put(static_cast<uint32_t>(left));
    w.Put(static_cast<uint32_t>(right));
    w.Put(em);
  }

  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return false;
  // Named by process so two runs writing at once do not interleave.
  std::filesystem::path temporary = file;
  temporary += ".tmp" + std::to_string(static_cast<long long>(::getpid()));
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(w.Bytes().data(), static_cast<std::streamsize>(w.Bytes().size()));
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  // The temporary file lies in the same folder, so the rename stays within one file system and
  // replaces an older cache file in one step.
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

std::optional<FontAtlas> ReadFontAtlasCache(const std::filesystem::path& file, uint64_t hash) {
  const std::optional<std::vector<char>> bytes = ReadWhole(file);
  if (!bytes) return std::nullopt;
  Reader r(*bytes);
  char magic[4];
  uint32_t version = 0;
  uint64_t storedHash = 0;
  // T is deduced as char[4], so this reads exactly the four bytes that are compared.
  if (!r.Get(magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return std::nullopt;
  if (!r.Get(version) || version != kFormatVersion || !r.Get(storedHash) || storedHash != hash) return std::nullopt;
  FontMetrics metrics;
  float pixelSize = 0.0f;
  int32_t spread = 0;
  uint32_t glyphCount = 0;
  // The count is checked before it sizes a vector, so a corrupt file cannot ask for a huge
  // allocation.
  if (!r.GetFloat(metrics.ascent) || !r.GetFloat(metrics.descent) || !r.GetFloat(metrics.lineGap) ||
      !r.GetFloat(pixelSize) || !r.Get(spread) || !r.Get(glyphCount) || glyphCount > kMaxCount) {
    return std::nullopt;
  }
  std::vector<FontGlyph> glyphs(glyphCount);
  for (FontGlyph& g : glyphs) {
    uint32_t codepoint = 0;
    if (!r.Get(codepoint) || !r.GetFloat(g.advance) || !r.GetVec2(g.quadMin) || !r.GetVec2(g.quadMax) ||
        !r.GetVec2(g.uvMin) || !r.GetVec2(g.uvMax)) {
      return std::nullopt;
    }
    g.codepoint = static_cast<char32_t>(codepoint);
  }
  int32_t width = 0, height = 0, channels = 0;
  uint64_t pixelBytes = 0;
  if (!r.Get(width) || !r.Get(height) || !r.Get(channels) || !r.Get(pixelBytes)) return std::nullopt;
  // Negative sides are ruled out before the casts to unsigned. For 1024 × 512 with one channel the
  // byte count must be exactly 524288.
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide || (channels != 1 && channels != 4) ||
      pixelBytes != static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * static_cast<uint64_t>(channels)) {
    return std::nullopt;
  }
  UiImage image{width, height, channels, {}};
  // GetBytes compares the length with what is left before it allocates anything.
  if (!r.GetBytes(image.pixels, static_cast<std::size_t>(pixelBytes))) return std::nullopt;
  uint32_t kerningCount = 0;
  if (!r.Get(kerningCount) || kerningCount > kMaxCount) return std::nullopt;
  std::vector<std::tuple<char32_t, char32_t, float>> kerning(kerningCount);
  for (auto& pair : kerning) {
    uint32_t left = 0, right = 0;
    float em = 0.0f;
    if (!r.Get(left) || !r.Get(right) || !r.GetFloat(em)) return std::nullopt;
    pair = {static_cast<char32_t>(left), static_cast<char32_t>(right), em};
  }
  // Left-over bytes mean the file does not have the expected layout, even though every field could
  // be read.
  if (!r.AtEnd()) return std::nullopt;
  return FontAtlas::FromParts(metrics, std::move(glyphs), std::move(image), pixelSize, spread, kerning);
}

std::filesystem::path DefaultFontCacheDirectory() {
  // A variable that is set but empty counts as unset. The empty path returned at the end tells
  // Bake to work without a cache.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "ragbrawl" / "fonts";
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".cache" / "ragbrawl" / "fonts";
  return {};
}

}  // namespace rb
