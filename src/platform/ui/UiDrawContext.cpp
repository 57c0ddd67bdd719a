/*
 * Turns shapes given in an element's own frame into textured, coloured triangles for the overlay
 * batch. The Add calls map their points through ToScreen, which reads the current node, so SetNode
 * must come first: node_ starts null. The node's alpha is not applied here, so a caller that wants
 * it has to multiply Alpha() into the colour. vertices_ and indices_ are scratch buffers, refilled
 * by each call that uses them.
 */
#include "platform/ui/UiDrawContext.h"

#include "platform/ui/UiMatrix.h"

namespace rb {

// Transform first, then scale: canvas point (10, 20) at 2 pixels per unit lands on pixel (20, 40).
glm::vec2 UiDrawContext::ToScreen(glm::vec2 local) const { return uimath::Apply(node_->toCanvas, local) * pixelsPerUnit_; }

void UiDrawContext::AddMesh(const UiMesh& mesh, TextureId texture, Color color) {
  if (mesh.IsEmpty()) return;
  vertices_.clear();
  vertices_.reserve(mesh.vertices.size());
  for (const UiVertex& v : mesh.vertices) vertices_.push_back(OverlayVertex{ToScreen(v.position), v.uv, color});
  (void)batch_->DrawTriangles(vertices_, mesh.indices, texture);
}

void UiDrawContext::AddRect(const UiRect& rect, const UiTexture& texture, Color color) {
  // Written as negations so that NaN sizes are dropped along with empty and inverted ones.
  if (!(rect.max.x > rect.min.x) || !(rect.max.y > rect.min.y)) return;
  const UvRect& uv = texture.uv;
  const OverlayVertex quad[4] = {
      {ToScreen(rect.min), uv.min, color},
      {ToScreen({rect.max.x, rect.min.y}), {uv.max.x, uv.min.y}, color},
      {ToScreen(rect.max), uv.max, color},
      {ToScreen({rect.min.x, rect.max.y}), {uv.min.x, uv.max.y}, color},
  };
  static constexpr uint32_t kIndices[6] = {0, 1, 2, 0, 2, 3};
  (void)batch_->DrawTriangles(quad, kIndices, texture.id);
}

void UiDrawContext::AddGlyphs(std::span<const GlyphQuad> quads, TextureId texture, Vec2 offset, Color color) {
  // With perQuad false the quads' own colours are ignored, so the last argument has no effect.
  AddGlyphQuads(quads, texture, offset, false, color, color);
}

void UiDrawContext::AddGlyphs(std::span<const GlyphQuad> quads, TextureId texture, Color color, Color tagScale) {
  AddGlyphQuads(quads, texture, Vec2(0.0f), true, color, tagScale);
}

void UiDrawContext::AddGlyphQuads(std::span<const GlyphQuad> quads, TextureId texture, Vec2 offset, bool perQuad,
                                  Color color, Color tagScale) {
  if (quads.empty()) return;
  vertices_.clear();
  indices_.clear();
  vertices_.reserve(quads.size() * 4);
  indices_.reserve(quads.size() * 6);
  for (const GlyphQuad& q : quads) {
    // Colour tags replace the label's colour; a negative red marks text outside any tag.
    const Color c = !perQuad || q.color.r < 0.0f ? color : q.color * tagScale;
    // Indices count from the quad's own first vertex: the third quad has base 8 and draws 8, 9, 10
    // and 8, 10, 11.
    const auto base = static_cast<uint32_t>(vertices_.size());
    const glm::vec2 min = q.min + offset;
    const glm::vec2 max = q.max + offset;
    vertices_.push_back({ToScreen(min), q.uvMin, c});
    vertices_.push_back({ToScreen({max.x, min.y}), {q.uvMax.x, q.uvMin.y}, c});
    vertices_.push_back({ToScreen(max), q.uvMax, c});
    vertices_.push_back({ToScreen({min.x, max.y}), {q.uvMin.x, q.uvMax.y}, c});
    for (const uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  }
  (void)batch_->DrawTriangles(vertices_, indices_, texture);
}

}  // namespace rb
