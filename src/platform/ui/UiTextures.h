#pragma once
// The interface's textures in a render world: sprites packed into shared RGBA atlas pages (so
// panels, buttons and icons batch into few draw commands), one white texel block for plain
// rectangles, and coverage textures made from the fonts' distance fields, one per outline width.
// Text keeps its edges anti-aliased at any size: the coverage ramps over one atlas texel and the
// textures have mip levels for small sizes.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/render/RenderId.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiMesh.h"

namespace rb {

class RenderWorld;

/// A texture and the region of it to draw.
struct UiTexture {
  TextureId id{};
  UvRect uv;
};

class UiTextures {
 public:
  /// Side of an atlas page, pixels. A page is held twice (by the world and by the driver) and a
  /// match's pictures fill a few hundred rows of a wide one, so a larger page mostly keeps zeros;
  /// a screen that needs more opens another page.
  static constexpr int kPageSize = 1024;

  /// Forgets every texture (after the world changed); nothing is freed in the old world.
  void Reset();
  /// Frees every texture made in `world`, then forgets them.
  void Release(RenderWorld& world);

  /// A white region for plain colour.
  UiTexture White(RenderWorld& world);
  /// The region of `sprite` (packed on first use); the white region for a null or empty sprite.
  UiTexture SpriteRegion(RenderWorld& world, const std::shared_ptr<const Sprite>& sprite);
  /// The coverage texture of `atlas` with outlines grown by `growPixels` atlas pixels (0: the
  /// letters themselves); the growth is rounded to a quarter pixel and kept inside the field's reach.
  TextureId FontCoverage(RenderWorld& world, const FontAtlas& atlas, float growPixels);

  /// True when the textures made so far all exist in `world` (it is the world they were made in,
  /// or that world moved into it).
  bool IsValidIn(const RenderWorld& world) const;
  /// Number of atlas pages and of sprites packed (for tests and the developer overlay).
  int PageCount() const { return static_cast<int>(pages_.size()); }
  int SpriteCount() const { return static_cast<int>(sprites_.size()); }

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int x = 0;
  };
  struct Page {
    TextureId id{};
    std::vector<Shelf> shelves;
    int nextY = 0;
  };
  struct Packed {
    std::weak_ptr<const Sprite> sprite;
    UiTexture texture;
  };
  bool Place(RenderWorld& world, const Sprite& sprite, UiTexture& out);
  int NewPage(RenderWorld& world);

  std::vector<Page> pages_;
  std::map<const Sprite*, Packed> sprites_;
  std::vector<TextureId> ownTextures_;
  UiTexture white_{};
  bool hasWhite_ = false;
  std::map<std::pair<const FontAtlas*, int>, TextureId> fonts_;
};

}  // namespace rb
