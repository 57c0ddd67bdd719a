#pragma once
// What a graphic draws with: its node from the layout pass (rectangle, transform, alpha), the
// textures, and calls that turn geometry in the element's own frame into overlay triangles in
// screen pixels.
#include <span>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/OverlayBatch.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiTextures.h"
#include "platform/ui/UiTree.h"

namespace rb {

class RenderWorld;

class UiDrawContext {
 public:
  UiDrawContext(OverlayBatch& batch, RenderWorld& world, UiTextures& textures, float pixelsPerUnit)
      : batch_(&batch), world_(&world), textures_(&textures), pixelsPerUnit_(pixelsPerUnit) {}

  /// The element being drawn.
  void SetNode(const UiNode& node) { node_ = &node; }
  const UiNode& Node() const { return *node_; }
  /// Its rectangle in its own frame.
  const UiRect& Rect() const { return node_->local; }
  /// The canvas groups' alpha over it.
  float Alpha() const { return node_->alpha; }
  RenderWorld& World() { return *world_; }
  UiTextures& Textures() { return *textures_; }
  /// Screen pixels per canvas unit.
  float PixelsPerUnit() const { return pixelsPerUnit_; }

  /// Triangles of `mesh` (own frame) with `texture`, every vertex coloured `color`.
  void AddMesh(const UiMesh& mesh, TextureId texture, Color color);
  /// A quad over `rect` (own frame) showing the region `texture.uv`.
  void AddRect(const UiRect& rect, const UiTexture& texture, Color color);
  /// An empty mesh to build into, kept between graphics so a frame does not allocate one each.
  UiMesh& ScratchMesh() {
    scratch_.vertices.clear();
    scratch_.indices.clear();
    return scratch_;
  }
  /// Glyph quads moved by `offset` (canvas units), all in `color`.
  void AddGlyphs(std::span<const GlyphQuad> quads, TextureId texture, Vec2 offset, Color color);
  /// Glyph quads in their own colours: quads laid out with the colour Text::kUntagged take
  /// `color`, the others (colour tags) their tag's colour times `tagScale`.
  void AddGlyphs(std::span<const GlyphQuad> quads, TextureId texture, Color color, Color tagScale);

 private:
  glm::vec2 ToScreen(glm::vec2 local) const;
  void AddGlyphQuads(std::span<const GlyphQuad> quads, TextureId texture, Vec2 offset, bool perQuad, Color color,
                     Color tagScale);

  OverlayBatch* batch_;
  RenderWorld* world_;
  UiTextures* textures_;
  float pixelsPerUnit_;
  const UiNode* node_ = nullptr;
  std::vector<OverlayVertex> vertices_;
  std::vector<uint32_t> indices_;
  UiMesh scratch_;
};

}  // namespace rb
