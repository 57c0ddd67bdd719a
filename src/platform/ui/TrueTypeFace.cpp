/*
 * Loads a TrueType font into memory, checks its structure and renders glyphs as distance fields
 * through stb_truetype. Open reads the file and hands the bytes to FromBytes, which checks the
 * table directory before stb_truetype parses it and the main tables afterwards. Outlines are
 * checked later, glyph by glyph, by GlyphValid, which Render runs before it asks for a bitmap.
 * Lengths from the font are converted from its own units to em on the way out.
 */
#include "platform/ui/TrueTypeFace.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

namespace rb {
namespace {

// Font files are big-endian: bytes 1, 2 read as 258. There is no range check here, so callers must
// make sure that at + 1 lies inside the buffer.
uint16_t ReadU16(const std::vector<uint8_t>& b, std::size_t at) {
  return static_cast<uint16_t>((b[at] << 8) | b[at + 1]);
}

// Each high byte is widened before the shift; shifting a promoted int by 24 would overflow for
// bytes of 128 and up.
uint32_t ReadU32(const std::vector<uint8_t>& b, std::size_t at) {
  return (static_cast<uint32_t>(b[at]) << 24) | (static_cast<uint32_t>(b[at + 1]) << 16) |
         (static_cast<uint32_t>(b[at + 2]) << 8) | b[at + 3];
}

// stb_truetype trusts the offsets it reads; every table has to lie inside the file.
bool TablesInBounds(const std::vector<uint8_t>& bytes, std::size_t fileSize, std::size_t start) {
  // A 12-byte header holds the table count at offset 4, then come 16-byte records. Ten tables need
  // 12 + 160 = 172 bytes before any record may be read.
  if (start + 12 > fileSize) return false;
  const std::size_t count = ReadU16(bytes, start + 4);
  if (count == 0 || start + 12 + count * 16 > fileSize) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = start + 12 + i * 16;
    // Held in 64 bits so that the sum of two 32-bit values cannot wrap round and pass the test.
    const uint64_t offset = ReadU32(bytes, entry + 8);
    const uint64_t length = ReadU32(bytes, entry + 12);
    if (offset + length > fileSize) return false;
  }
  return true;
}

// The character map subtable stb_truetype picked, by the length its format records.
bool CharacterMapInBounds(const std::vector<uint8_t>& bytes, std::size_t fileSize, int indexMap) {
  // stb_truetype leaves 0 here when it found no character map it supports.
  if (indexMap <= 0) return false;
  const auto at = static_cast<std::size_t>(indexMap);
  // Eight bytes cover the format and either length field: 16 bits at offset 2 for the older
  // formats, 32 bits at offset 4 for formats 12 and 13.
  if (at + 8 > fileSize) return false;
  const uint16_t format = ReadU16(bytes, at);
  uint64_t length = 0;
  if (format == 0 || format == 4 || format == 6) {
    length = ReadU16(bytes, at + 2);
  } else if (format == 12 || format == 13) {
    length = ReadU32(bytes, at + 4);
  } else {
    return false;  // a format stb_truetype cannot read (it would stop on an assertion)
  }
  return at + length <= fileSize;
}

// Zero bytes kept after the file's end: stb_truetype follows 16-bit offsets inside tables
// without checking them against the file, and these make such a read land on zeros.
constexpr std::size_t kOverreadGuard = 256 * 1024;

// A glyph a few em across is already huge; a box beyond this is damage, and would make the
// distance-field renderer allocate and scan an absurd bitmap.
constexpr int kMaxGlyphEm = 4;

int16_t ReadS16(const std::vector<uint8_t>& b, std::size_t at) { return static_cast<int16_t>(ReadU16(b, at)); }

}  // namespace

// `info` keeps a raw pointer into `bytes`, so the vector must not be resized or replaced once
// stbtt_InitFont has run. Living behind a unique_ptr, it stays at one address when a TrueTypeFace
// is moved.
struct TrueTypeFace::Impl {
  std::string name;
  std::vector<uint8_t> bytes;  // the file, then kOverreadGuard zeros
  // Range checks compare with this and not with bytes.size(), which also counts the padding.
  std::size_t fileSize = 0;
  stbtt_fontinfo info{};
  int unitsPerEm = 0;
  float unitsToEm = 0.0f;

  // The byte range [begin, end) of a TrueType glyph's data, checked against the file.
  bool GlyphRange(int glyph, std::size_t& begin, std::size_t& end) const {
    if (glyph < 0 || glyph >= info.numGlyphs) return false;
    const auto g = static_cast<std::size_t>(glyph);
    const auto loca = static_cast<std::size_t>(info.loca);
    const auto glyf = static_cast<std::size_t>(info.glyf);
    uint64_t first = 0;
    uint64_t last = 0;
    if (info.indexToLocFormat == 0) {
      // A glyph's data runs from its own entry to the next one, so both must be present: two
      // 2-byte entries here, two 4-byte entries in the long format.
      if (loca + g * 2 + 4 > fileSize) return false;
      // The short format stores offsets halved; an entry of 50 means byte 100.
      first = static_cast<uint64_t>(ReadU16(bytes, loca + g * 2)) * 2;
      last = static_cast<uint64_t>(ReadU16(bytes, loca + g * 2 + 2)) * 2;
    } else if (info.indexToLocFormat == 1) {
      if (loca + g * 4 + 8 > fileSize) return false;
      first = ReadU32(bytes, loca + g * 4);
      last = ReadU32(bytes, loca + g * 4 + 4);
    } else {
      return false;
    }
    // Equal offsets are valid and mean a glyph without an outline.
    if (first > last || glyf + last > fileSize) return false;
    begin = glyf + static_cast<std::size_t>(first);
    end = glyf + static_cast<std::size_t>(last);
    return true;
  }

  // Walks a glyph's outline records the way stb_truetype will, refusing anything it would read
  // past the glyph, assert on (component offsets by matching points) or recurse on forever.
  bool GlyphValid(int glyph, int depth) const {
    std::size_t p = 0;
    std::size_t end = 0;
    // The depth limit ends compound glyphs that refer to themselves, directly or through others.
    if (depth > 8 || !GlyphRange(glyph, p, end)) return false;
    if (p == end) return true;  // no outline (a space)
    // The contour count and the four box values take 10 bytes.
    if (end - p < 10) return false;
    const int contours = ReadS16(bytes, p);
    const int x0 = ReadS16(bytes, p + 2);
    const int y0 = ReadS16(bytes, p + 4);
    const int x1 = ReadS16(bytes, p + 6);
    const int y1 = ReadS16(bytes, p + 8);
    if (x0 > x1 || y0 > y1 || x1 - x0 > kMaxGlyphEm * unitsPerEm || y1 - y0 > kMaxGlyphEm * unitsPerEm) return false;
    p += 10;
    // A negative contour count marks a compound glyph: a list of component records, each naming
    // another glyph.
    if (contours < 0) {
      for (bool more = true; more;) {
        if (p + 4 > end) return false;
        const uint16_t flags = ReadU16(bytes, p);
        const int component = ReadU16(bytes, p + 2);
        p += 4;
        // Bit 2 says the arguments are x/y offsets; without it they are point numbers to match,
        // which is refused.
        if ((flags & 2) == 0) return false;
        // Arguments are two 16-bit values when bit 1 is set, otherwise two bytes. One scale (2
        // bytes), separate x and y scales (4) or a 2 × 2 matrix (8) may follow.
        p += (flags & 1) ? 4 : 2;
        if (flags & 8) p += 2;
        else if (flags & 64) p += 4;
        else if (flags & 128) p += 8;
        // The record must end inside this glyph, and the component must pass the same checks one
        // level deeper.
        if (p > end || !GlyphValid(component, depth + 1)) return false;
        more = (flags & 32) != 0;
      }
      return true;
    }
    const auto count = static_cast<std::size_t>(contours);
    // Room for one 16-bit end index per contour and the 16-bit instruction length after them.
    if (p + count * 2 + 2 > end) return false;
    std::size_t points = 0;
    for (std::size_t c = 0; c < count; ++c) {
      const std::size_t last = ReadU16(bytes, p + c * 2);
      // Each entry is the index of a contour's last point, so ends 3 and 7 mean 8 points. A
      // repeated or falling index is refused.
      if (last + 1 < points || (c > 0 && last + 1 == points)) return false;  // ends must rise
      points = last + 1;
    }
    p += count * 2;
    // The length comes from the file and may carry p past `end`; the checks in the loop and in the
    // final return catch that.
    p += 2 + ReadU16(bytes, p);  // instructions
    std::size_t coordinateBytes = 0;
    // Flags are stored run-length coded, so their size is known only by walking them. The
    // coordinate bytes that must follow are added up on the way.
    for (std::size_t i = 0; i < points;) {
      if (p >= end) return false;
      const uint8_t flags = bytes[p++];
      std::size_t repeat = 1;
      if (flags & 8) {
        if (p >= end) return false;
        repeat += bytes[p++];
      }
      // A coordinate takes 1 byte when short, none when it repeats the previous value, otherwise
      // 2. Flags 42 (32 + 8 + 2) with a repeat byte of 3 cover 4 points with 1 x byte and no y
      // byte each, so 4 bytes.
      const std::size_t xBytes = (flags & 2) ? 1 : ((flags & 16) ? 0 : 2);
      const std::size_t yBytes = (flags & 4) ? 1 : ((flags & 32) ? 0 : 2);
      // A repeat count running past the last point is cut off, so only real points add coordinate
      // bytes.
      const std::size_t used = std::min(repeat, points - i);
      coordinateBytes += used * (xBytes + yBytes);
      i += used;
    }
    return p + coordinateBytes <= end;
  }
};

TrueTypeFace::TrueTypeFace(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// The moves and the destructor are defined here because unique_ptr needs the complete Impl to
// delete it. A moved-from face holds no Impl, so it may only be assigned to or destroyed.
TrueTypeFace::TrueTypeFace(TrueTypeFace&&) noexcept = default;
TrueTypeFace& TrueTypeFace::operator=(TrueTypeFace&&) noexcept = default;
TrueTypeFace::~TrueTypeFace() = default;

std::optional<TrueTypeFace> TrueTypeFace::Open(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot open the file";
    return std::nullopt;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) {
    error = path + ": cannot read the file";
    return std::nullopt;
  }
  return FromBytes(path, std::move(bytes), error);
}

// The order of steps matters: padding first, then the table directory, then stbtt_InitFont, then
// the tables it located. Each check relies on the ones before it, and a failure sets `error` and
// returns empty.
std::optional<TrueTypeFace> TrueTypeFace::FromBytes(std::string name, std::vector<uint8_t> bytes,
                                                    std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->name = std::move(name);
  impl->fileSize = bytes.size();
  impl->bytes = std::move(bytes);
  // Done before any pointer to the data is handed out, since growing the vector may move its
  // storage.
  impl->bytes.resize(impl->fileSize + kOverreadGuard, 0);
  const std::vector<uint8_t>& b = impl->bytes;
  const std::size_t fileSize = impl->fileSize;
  if (fileSize < 16) {
    error = impl->name + ": not a font file (too short)";
    return std::nullopt;
  }
  // Index 0 picks the first face when the file is a font collection; a negative result means the
  // data is not a font.
  const int start = stbtt_GetFontOffsetForIndex(b.data(), 0);
  if (start < 0 || !TablesInBounds(b, fileSize, static_cast<std::size_t>(start))) {
    error = impl->name + ": not a TrueType font, or the file is cut short";
    return std::nullopt;
  }
  if (stbtt_InitFont(&impl->info, impl->bytes.data(), start) == 0 || impl->info.numGlyphs <= 0) {
    error = impl->name + ": the font lacks tables it needs (cmap, head, hhea, hmtx)";
    return std::nullopt;
  }
  // Compact (CFF) outlines go through a reader that stops on assertions when damaged; the game's
  // fonts are all TrueType outlines.
  if (impl->info.cff.size != 0 || impl->info.glyf == 0) {
    error = impl->name + ": only TrueType outlines are supported, not CFF";
    return std::nullopt;
  }
  const auto hhea = static_cast<std::size_t>(impl->info.hhea);
  // The count of full advance entries sits at offset 34 of hhea. A table too near the file's end
  // gives 0, which the next test refuses.
  const std::size_t longMetrics = hhea + 36 <= fileSize ? ReadU16(b, hhea + 34) : 0;
  // The head table must reach past the units-per-em field at offset 18, and each full hmtx entry
  // takes 4 bytes.
  if (static_cast<std::size_t>(impl->info.head) + 20 > fileSize || !CharacterMapInBounds(b, fileSize, impl->info.index_map) ||
      longMetrics == 0 || static_cast<std::size_t>(impl->info.hmtx) + longMetrics * 4 > fileSize) {
    error = impl->name + ": the font's tables are damaged";
    return std::nullopt;
  }
  const int unitsPerEm = ReadU16(b, static_cast<std::size_t>(impl->info.head) + 18);
  // Zero would make the division below infinite and spoil every metric.
  if (unitsPerEm <= 0) {
    error = impl->name + ": the font's units per em is 0";
    return std::nullopt;
  }
  impl->unitsPerEm = unitsPerEm;
  impl->unitsToEm = 1.0f / static_cast<float>(unitsPerEm);
  return TrueTypeFace(std::move(impl));
}

const std::string& TrueTypeFace::Name() const { return impl_->name; }

bool TrueTypeFace::CanRender(int glyphIndex) const { return impl_->GlyphValid(glyphIndex, 0); }

int TrueTypeFace::FindGlyph(char32_t codepoint) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
}

// Font units become em: an ascent of 1638 at 2048 units per em is about 0.8.
FontMetrics TrueTypeFace::Metrics() const {
  int ascent = 0;
  int descent = 0;
  int lineGap = 0;
  stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &lineGap);
  const float s = impl_->unitsToEm;
  return FontMetrics{static_cast<float>(ascent) * s, static_cast<float>(descent) * s, static_cast<float>(lineGap) * s};
}

// `pixelSize` and `spread` must be above 0, as both are used as divisors. The advance is set
// before rendering, so a glyph without ink still returns it.
std::optional<GlyphBitmap> TrueTypeFace::Render(int glyphIndex, char32_t codepoint, float pixelSize,
                                                int spread) const {
  if (!impl_->GlyphValid(glyphIndex, 0)) return std::nullopt;
  GlyphBitmap out;
  out.glyph.codepoint = codepoint;
  int advance = 0;
  int bearing = 0;
  stbtt_GetGlyphHMetrics(&impl_->info, glyphIndex, &advance, &bearing);
  out.glyph.advance = static_cast<float>(advance) * impl_->unitsToEm;

  // Pixels per font unit: 64 pixels per em with 2048 units per em gives 0.03125.
  const float scale = pixelSize * impl_->unitsToEm;
  int w = 0;
  int h = 0;
  int xoff = 0;
  int yoff = 0;
  // The third-last input before the outputs is the fall in value per pixel, chosen so the field
  // reaches 0 at `spread` pixels outside the edge. With an edge value of 128 and a spread of 8,
  // that is 16 per pixel.
  unsigned char* sdf = stbtt_GetGlyphSDF(&impl_->info, scale, glyphIndex, spread,
                                         static_cast<unsigned char>(FontAtlas::kOnEdgeValue),
                                         static_cast<float>(FontAtlas::kOnEdgeValue) / static_cast<float>(spread),
                                         &w, &h, &xoff, &yoff);
  if (sdf == nullptr || w <= 0 || h <= 0) {
    if (sdf != nullptr) stbtt_FreeSDF(sdf, nullptr);
    return out;
  }
  out.width = w;
  out.height = h;
  out.sdf.assign(sdf, sdf + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  // The samples have been copied into `out`, so stb's buffer can be released here.
  stbtt_FreeSDF(sdf, nullptr);
  // stb's offsets are in pixels, y down, to the bitmap's top-left corner.
  out.glyph.quadMin = glm::vec2(static_cast<float>(xoff), -static_cast<float>(yoff + h)) / pixelSize;
  // Negating y swaps top and bottom. With yoff -48, h 56 and 64 pixels per em, the quad runs from
  // -0.125 to 0.75 em around the baseline.
  out.glyph.quadMax = glm::vec2(static_cast<float>(xoff + w), -static_cast<float>(yoff)) / pixelSize;
  return out;
}

// Takes glyph indices as returned by FindGlyph, not code points.
float TrueTypeFace::Kerning(int leftGlyph, int rightGlyph) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, leftGlyph, rightGlyph)) * impl_->unitsToEm;
}

// Tells only that a kern or GPOS table exists; single pairs may still give 0.
bool TrueTypeFace::HasKerning() const { return impl_->info.kern != 0 || impl_->info.gpos != 0; }

}  // namespace rb
