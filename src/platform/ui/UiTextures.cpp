/*
 * Makes and caches the textures the interface draws with. Sprites are packed into shared pages,
 * each divided into horizontal shelves that fill from left to right; large pictures get their own
 * texture. Fonts are turned from distance values into coverage, one texture for each atlas and
 * growth step. Lookups check that a cached id is still valid in the given world and make the
 * texture again if it is not. A sprite that cannot be used or placed falls back to the white
 * region.
 */
#include "platform/ui/UiTextures.h"

#include <algorithm>
#include <cmath>

#include "platform/render/RenderWorld.h"

namespace rb {
namespace {

constexpr int kPadding = 2;  // texels copied from each sprite's edge, so filtering never bleeds

}  // namespace

// Forgets the textures without destroying them, for when their world is no longer the one in use.
// Release destroys them first and then calls this.
void UiTextures::Reset() {
  pages_.clear();
  sprites_.clear();
  ownTextures_.clear();
  fonts_.clear();
  hasWhite_ = false;
}

void UiTextures::Release(RenderWorld& world) {
  for (const Page& p : pages_) world.Destroy(p.id);
  for (const TextureId id : ownTextures_) world.Destroy(id);
  for (const auto& entry : fonts_) world.Destroy(entry.second);
  Reset();
}

bool UiTextures::IsValidIn(const RenderWorld& world) const {
  for (const Page& p : pages_)
    if (!world.IsValid(p.id)) return false;
  for (const auto& entry : fonts_)
    if (!world.IsValid(entry.second)) return false;
  return true;
}

// Returns an index and not a reference, since pages_ may move its elements as it grows. The page
// starts out fully transparent.
int UiTextures::NewPage(RenderWorld& world) {
  TextureDesc desc;
  desc.width = kPageSize;
  desc.height = kPageSize;
  desc.format = TextureFormat::Rgba8;
  desc.pixels.assign(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 0);
  Page page;
  page.id = world.CreateTexture(std::move(desc));
  pages_.push_back(std::move(page));
  return static_cast<int>(pages_.size()) - 1;
}

bool UiTextures::Place(RenderWorld& world, const Sprite& sprite, UiTexture& out) {
  const int w = sprite.width;
  const int h = sprite.height;
  const int pw = w + 2 * kPadding;
  const int ph = h + 2 * kPadding;
  // The limit applies to the padded size, so a sprite whose padded width or height is over half a
  // page is not packed.
  if (pw > kPageSize / 2 || ph > kPageSize / 2) {
    // A large picture gets a texture of its own rather than crowding out the small ones.
    TextureDesc desc;
    desc.width = w;
    desc.height = h;
    desc.pixels = sprite.rgba;
    const TextureId id = world.CreateTexture(std::move(desc));
    if (!id.IsSet()) return false;
    ownTextures_.push_back(id);
    out = UiTexture{id, UvRect{}};
    return true;
  }
  int pageIndex = -1;
  int x = 0;
  int y = 0;
  for (std::size_t p = 0; p < pages_.size() && pageIndex < 0; ++p) {
    Page& page = pages_[p];
    for (Shelf& shelf : page.shelves) {
      // The upper limit keeps low sprites from wasting tall shelves. A sprite 32 high needs 36
      // with padding and takes shelves from 36 to 72; one 8 high needs 12 and takes none above 24.
      if (shelf.height >= ph && shelf.height <= ph * 2 && shelf.x + pw <= kPageSize) {
        x = shelf.x;
        y = shelf.y;
        shelf.x += pw;
        pageIndex = static_cast<int>(p);
        break;
      }
    }
    // A new shelf is opened on this page before later pages are tried. Its x starts at pw because
    // this sprite already fills the first slot.
    if (pageIndex < 0 && page.nextY + ph <= kPageSize) {
      page.shelves.push_back(Shelf{page.nextY, ph, pw});
      x = 0;
      y = page.nextY;
      page.nextY += ph;
      pageIndex = static_cast<int>(p);
    }
  }
  if (pageIndex < 0) {
    pageIndex = NewPage(world);
    Page& page = pages_.back();
    page.shelves.push_back(Shelf{0, ph, pw});
    page.nextY = ph;
    x = 0;
    y = 0;
  }
  std::vector<uint8_t> block(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph) * 4);
  for (int by = 0; by < ph; ++by) {
    // Clamping repeats the edge rows into the padding: for a height of 4, the eight rows read 0,
    // 0, 0, 1, 2, 3, 3, 3. Columns work the same way.
    const int sy = std::clamp(by - kPadding, 0, h - 1);
    for (int bx = 0; bx < pw; ++bx) {
      const int sx = std::clamp(bx - kPadding, 0, w - 1);
      const std::size_t src = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(sx)) * 4;
      const std::size_t dst = (static_cast<std::size_t>(by) * static_cast<std::size_t>(pw) + static_cast<std::size_t>(bx)) * 4;
      std::copy_n(sprite.rgba.begin() + static_cast<std::ptrdiff_t>(src), 4, block.begin() + static_cast<std::ptrdiff_t>(dst));
    }
  }
  const Page& page = pages_[static_cast<std::size_t>(pageIndex)];
  if (!world.UpdateTextureRegion(page.id, x, y, pw, ph, block)) return false;
  const float s = static_cast<float>(kPageSize);
  const float x0 = static_cast<float>(x + kPadding) / s;
  const float y0 = static_cast<float>(y + kPadding) / s;
  const float x1 = static_cast<float>(x + kPadding + w) / s;
  const float y1 = static_cast<float>(y + kPadding + h) / s;
  // The region leaves out the padding. Rows run from the top, so the bottom-left corner takes the
  // larger v, y1.
  out = UiTexture{page.id, UvRect{{x0, y1}, {x1, y0}}};
  return true;
}

UiTexture UiTextures::White(RenderWorld& world) {
  if (hasWhite_ && world.IsValid(white_.id)) return white_;
  Sprite white;
  white.width = 4;
  white.height = 4;
  white.rgba.assign(4 * 4 * 4, 255);
  UiTexture t;
  if (Place(world, white, t)) {
    // The middle of the block, away from any edge.
    const glm::vec2 c = (t.uv.min + t.uv.max) * 0.5f;
    // Both corners are the same point, so a quad of any size samples solid white and never reaches
    // a neighbouring sprite.
    white_ = UiTexture{t.id, UvRect{c, c}};
    hasWhite_ = true;
  }
  return white_;
}

UiTexture UiTextures::SpriteRegion(RenderWorld& world, const std::shared_ptr<const Sprite>& sprite) {
  // Must come before the checks below, which read the size and the pixels.
  if (sprite) sprite->EnsureDrawn();
  if (!sprite || sprite->width <= 0 || sprite->height <= 0 ||
      sprite->rgba.size() != static_cast<std::size_t>(sprite->width) * static_cast<std::size_t>(sprite->height) * 4) {
    return White(world);
  }
  const auto it = sprites_.find(sprite.get());
  // The key is a bare address, which a new sprite may reuse after the old one is gone. Comparing
  // the locked pointer catches this, and the cache does not keep sprites alive.
  if (it != sprites_.end() && it->second.sprite.lock() == sprite && world.IsValid(it->second.texture.id)) {
    return it->second.texture;
  }
  UiTexture t;
  if (!Place(world, *sprite, t)) return White(world);
  sprites_[sprite.get()] = Packed{sprite, t};
  return t;
}

TextureId UiTextures::FontCoverage(RenderWorld& world, const FontAtlas& atlas, float growPixels) {
  const UiImage& sdf = atlas.Pixels();
  if (sdf.IsEmpty() || sdf.channels != 1) return {};
  const float reach = static_cast<float>(atlas.Spread());
  // Growth stops one pixel short of the spread, beyond which the atlas holds no distances: a
  // spread of 8 allows 7. NaN and infinity count as 0.
  const float grow = std::clamp(std::isfinite(growPixels) ? growPixels : 0.0f, 0.0f, std::max(0.0f, reach - 1.0f));
  // Rounding to quarter pixels limits how many textures are made: 1.2 and 1.3 both give 5 quarters
  // and share the one for 1.25.
  const int quarter = static_cast<int>(std::lround(grow * 4.0f));
  const auto key = std::make_pair(&atlas, quarter);
  if (const auto it = fonts_.find(key); it != fonts_.end() && world.IsValid(it->second)) return it->second;

  const float offset = static_cast<float>(quarter) / 4.0f;
  TextureDesc desc;
  desc.width = sdf.width;
  desc.height = sdf.height;
  desc.format = TextureFormat::R8;
  desc.mipmaps = true;
  desc.pixels.resize(sdf.pixels.size());
  // A texel has only 256 possible values, so the ramp is worked out once for each and then looked
  // up.
  uint8_t table[256];
  for (int v = 0; v < 256; ++v) {
    // Texels are (v − 128) / 128 × spread pixels inside the outline; coverage ramps over one texel.
    const float inside = (static_cast<float>(v) - FontAtlas::kOnEdgeValue) / 128.0f * reach + offset;
    // Adding 0.5 centres the ramp on the outline. With no growth, a texel at kOnEdgeValue gives
    // 0.5 and is stored as 128; half a pixel further in gives 255, and half a pixel out gives 0.
    table[v] = static_cast<uint8_t>(std::lround(std::clamp(inside + 0.5f, 0.0f, 1.0f) * 255.0f));
  }
  for (std::size_t i = 0; i < sdf.pixels.size(); ++i) desc.pixels[i] = table[sdf.pixels[i]];
  const TextureId id = world.CreateTexture(std::move(desc));
  fonts_[key] = id;
  return id;
}

}  // namespace rb
