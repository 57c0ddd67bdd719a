/*
 * Packs rendered glyphs into one single-channel atlas image and makes the distance fields that
 * such glyphs hold. Add and AddKerning only gather into vectors; Build then lays the bitmaps out
 * with stb_rect_pack, copies their texels, fills in the texture coordinates and passes everything
 * to FontAtlas::FromParts. DistanceFieldFromMask stands apart from the builder's state: it runs
 * one distance transform towards the ink and one away from it, each a pass over columns followed
 * by a pass over rows, and merges the two into signed bytes.
 */
#include "platform/ui/FontAtlasBuilder.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace rb {
namespace {

// Empty texels between glyphs, so filtering at one glyph's edge never reads its neighbour.
constexpr int kGap = 1;

// An exact power stays as it is (256 gives 256), 300 gives 512, and anything up to 1 gives 1.
int NextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p *= 2;
  return p;
}

// One pass of the exact squared Euclidean distance transform (Felzenszwalb and Huttenlocher):
// f holds squared distances along a line, replaced by the lower envelope of its parabolas.
void DistanceTransform1D(std::vector<float>& f, std::vector<float>& d, std::vector<int>& v, std::vector<float>& z) {
  // Needs at least one element in f, d of the same length as f, v with n entries and z with n + 1,
  // because z[k + 1] is written even when every parabola survives.
  const int n = static_cast<int>(f.size());
  const auto at = [](auto& vec, int i) -> auto& { return vec[static_cast<std::size_t>(i)]; };
  // Where the parabolas with apexes at q and p cross. With both heights 0, q = 4 and p = 0 give
  // (16 - 0) / 8 = 2, the midpoint.
  const auto intersection = [&](int q, int p) {
    return ((at(f, q) + static_cast<float>(q * q)) - (at(f, p) + static_cast<float>(p * p))) /
           static_cast<float>(2 * (q - p));
  };
  // k indexes the last parabola of the envelope so far: v[k] is its apex, and it is the lowest one
  // between z[k] and z[k + 1].
  int k = 0;
  at(v, 0) = 0;
  at(z, 0) = -std::numeric_limits<float>::infinity();
  at(z, 1) = std::numeric_limits<float>::infinity();
  for (int q = 1; q < n; ++q) {
    float s = intersection(q, at(v, k));
    // If the new parabola crosses the last one at or before the point where that one begins, the
    // last one is lowest nowhere and is dropped.
    while (s <= at(z, k)) {  // z[0] is -infinity, so k stays >= 0
      --k;
      s = intersection(q, at(v, k));
    }
    ++k;
    at(v, k) = q;
    at(z, k) = s;
    at(z, k + 1) = std::numeric_limits<float>::infinity();
  }
  // The second sweep reads the envelope from left to right; q only rises, so k never has to step
  // back and the whole pass stays linear.
  k = 0;
  for (int q = 0; q < n; ++q) {
    while (at(z, k + 1) < static_cast<float>(q)) ++k;
    const int p = at(v, k);
    at(d, q) = static_cast<float>((q - p) * (q - p)) + at(f, p);
  }
  // The swap leaves the result in f and the old input in d, which is why the caller keeps both at
  // the line's length.
  f.swap(d);
}

// Squared distance from each texel to the nearest texel whose mask state is `target`.
std::vector<float> SquaredDistanceTo(const std::vector<uint8_t>& mask, int width, int height, bool target) {
  // Far enough to act as infinity yet keep the arithmetic finite.
  const float far = static_cast<float>(width * width + height * height) * 4.0f + 1.0f;
  std::vector<float> grid(mask.size());
  // Target texels start at 0 and the others at far, for a 4 × 3 mask (16 + 9) × 4 + 1 = 101, well
  // above its largest real squared distance of 9 + 4 = 13. With no target texel at all, every
  // result stays at far.
  for (std::size_t i = 0; i < mask.size(); ++i) grid[i] = ((mask[i] != 0) == target) ? 0.0f : far;
  const int longest = std::max(width, height);
  std::vector<float> line, scratch(static_cast<std::size_t>(longest)), z(static_cast<std::size_t>(longest) + 1);
  std::vector<int> v(static_cast<std::size_t>(longest));
  // After the column pass each cell holds the squared distance to the nearest target in its own
  // column; the row pass adds the squared horizontal offsets and takes the minimum, which gives
  // the full two-dimensional distance.
  for (int x = 0; x < width; ++x) {
    line.resize(static_cast<std::size_t>(height));
    scratch.resize(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) line[static_cast<std::size_t>(y)] = grid[static_cast<std::size_t>(y * width + x)];
    DistanceTransform1D(line, scratch, v, z);
    for (int y = 0; y < height; ++y) grid[static_cast<std::size_t>(y * width + x)] = line[static_cast<std::size_t>(y)];
  }
  for (int y = 0; y < height; ++y) {
    line.assign(grid.begin() + y * width, grid.begin() + (y + 1) * width);
    scratch.resize(static_cast<std::size_t>(width));
    DistanceTransform1D(line, scratch, v, z);
    std::copy(line.begin(), line.end(), grid.begin() + y * width);
  }
  return grid;
}

}  // namespace

FontAtlasBuilder::FontAtlasBuilder(FontMetrics metrics, float pixelSize, int spread)
    : metrics_(metrics), pixelSize_(pixelSize), spread_(spread) {}

// The first glyph for a code point wins, so faces must be added in order of preference. Has scans
// the whole list each time.
void FontAtlasBuilder::Add(GlyphBitmap bitmap) {
  if (Has(bitmap.glyph.codepoint)) return;
  glyphs_.push_back(std::move(bitmap));
}

void FontAtlasBuilder::AddKerning(char32_t left, char32_t right, float em) { kerning_.emplace_back(left, right, em); }

bool FontAtlasBuilder::Has(char32_t codepoint) const {
  return std::any_of(glyphs_.begin(), glyphs_.end(),
                     [codepoint](const GlyphBitmap& g) { return g.glyph.codepoint == codepoint; });
}

FontAtlas FontAtlasBuilder::Build(int atlasWidth, bool builtin) {
  int width = std::max(atlasWidth, 16);
  // Room for the widest glyph with a gap on both sides, so no glyph fails to pack for want of
  // width.
  for (const GlyphBitmap& g : glyphs_) width = std::max(width, g.width + 2 * kGap);

  std::vector<stbrp_rect> rects(glyphs_.size());
  for (std::size_t i = 0; i < glyphs_.size(); ++i) {
    rects[i].id = static_cast<int>(i);
    // One gap is enough per rectangle: its first column and row stay empty, since texels are
    // copied from x + kGap and y + kGap. A glyph 20 wide at x = 0 takes columns 1 to 20, and a
    // neighbour placed at 21 starts its texels at 22.
    rects[i].w = glyphs_[i].width > 0 ? glyphs_[i].width + kGap : 0;
    rects[i].h = glyphs_[i].height > 0 ? glyphs_[i].height + kGap : 0;
  }
  // Tall enough for any glyph set the game bakes; the image is cropped to what is used.
  constexpr int kMaxHeight = 16384;
  // One node per column lets the packer place rectangles at single-texel precision instead of
  // rounding their widths up.
  std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
  stbrp_context context;
  stbrp_init_target(&context, width, kMaxHeight, nodes.data(), static_cast<int>(nodes.size()));
  stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));

  // Starts at 1 so that a set without any ink still gets an image one row high.
  int usedHeight = 1;
  for (const stbrp_rect& r : rects) {
    if (r.was_packed && r.w > 0) usedHeight = std::max(usedHeight, r.y + r.h + kGap);
  }
  const int height = NextPowerOfTwo(usedHeight);
  UiImage image = UiImage::Blank(width, height, 1);

  std::vector<FontGlyph> glyphs;
  glyphs.reserve(glyphs_.size());
  for (std::size_t i = 0; i < glyphs_.size(); ++i) {
    // The packer hands the rectangles back in their original order, so index i still belongs to
    // glyph i.
    const stbrp_rect& r = rects[i];
    const GlyphBitmap& g = glyphs_[i];
    FontGlyph glyph = g.glyph;
    if (g.width > 0 && g.height > 0) {
      if (!r.was_packed) continue;  // cannot happen below kMaxHeight; dropping beats corrupting
      const int x0 = r.x + kGap;
      const int y0 = r.y + kGap;
      for (int row = 0; row < g.height; ++row) {
        // Copied row by row because the bitmap's rows are g.width apart and the atlas's rows are a
        // full image width apart.
        std::memcpy(&image.pixels[image.Index(x0, y0 + row)],
                    &g.sdf[static_cast<std::size_t>(row) * static_cast<std::size_t>(g.width)],
                    static_cast<std::size_t>(g.width));
      }
      const float w = static_cast<float>(width);
      const float h = static_cast<float>(height);
      // Image rows run downwards, so the quad's bottom is the larger v. A 20 × 30 glyph at (1, 1)
      // in a 1024 × 256 atlas gets uvMin (1/1024, 31/256) and uvMax (21/1024, 1/256).
      glyph.uvMin = {static_cast<float>(x0) / w, static_cast<float>(y0 + g.height) / h};
      glyph.uvMax = {static_cast<float>(x0 + g.width) / w, static_cast<float>(y0) / h};
    } else {
      // An empty quad makes HasQuad false, while the glyph keeps its advance.
      glyph.quadMin = glyph.quadMax = glm::vec2(0.0f);
    }
    glyphs.push_back(glyph);
  }
  FontAtlas atlas = FontAtlas::FromParts(metrics_, std::move(glyphs), std::move(image), pixelSize_, spread_, kerning_);
  // FromParts takes no such flag, so it is set afterwards through the builder's friendship.
  atlas.builtin_ = builtin;
  return atlas;
}

std::vector<uint8_t> DistanceFieldFromMask(const std::vector<uint8_t>& mask, int width, int height, int spread) {
  std::vector<uint8_t> out(mask.size(), 0);
  // A mask that is empty or does not match its dimensions comes back as zeros of the mask's own
  // length.
  if (width <= 0 || height <= 0 || mask.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return out;
  }
  const std::vector<float> toInside = SquaredDistanceTo(mask, width, height, true);
  const std::vector<float> toOutside = SquaredDistanceTo(mask, width, height, false);
  const float scale = static_cast<float>(FontAtlas::kOnEdgeValue) / static_cast<float>(std::max(spread, 1));
  for (std::size_t i = 0; i < mask.size(); ++i) {
    // The edge lies half a texel before the nearest texel of the other kind.
    const bool inside = mask[i] != 0;
    // With spread 8 the scale is 16, so the texel just inside an edge has distance 0.5 and value
    // 136, and the one just outside has -0.5 and 120.
    const float distance = inside ? std::sqrt(toOutside[i]) - 0.5f : 0.5f - std::sqrt(toInside[i]);
    const float value = static_cast<float>(FontAtlas::kOnEdgeValue) + distance * scale;
    // The clamp matters at full reach: 8 texels inside would be 256 and becomes 255. It also turns
    // the far distances of an all-empty or all-full mask into 0 or 255.
    out[i] = static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
  }
  return out;
}

}  // namespace rb
