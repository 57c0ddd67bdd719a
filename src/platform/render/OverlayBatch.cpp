/*
 * Gathers one frame of 2D triangles into shared vertex and index lists, plus commands that each
 * cover a run of the indices. Begin empties all of it and drops the scissor, which otherwise stays
 * in force for later draws. Quads go through DrawTriangles, which checks its input before touching
 * the lists, so a draw is added whole or not at all.
 */
#include "platform/render/OverlayBatch.h"

#include <algorithm>
#include <cmath>

namespace rb {
namespace {

bool SameScissor(const std::optional<ScissorRect>& a, const std::optional<ScissorRect>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height;
}

bool Finite(const OverlayVertex& v) {
  return std::isfinite(v.position.x) && std::isfinite(v.position.y) && std::isfinite(v.uv.x) && std::isfinite(v.uv.y) &&
         std::isfinite(v.color.r) && std::isfinite(v.color.g) && std::isfinite(v.color.b) && std::isfinite(v.color.a);
}

}  // namespace

void OverlayBatch::Begin(const glm::ivec2& screenSize) {
  screenSize_ = glm::max(screenSize, glm::ivec2(0));
  scissor_.reset();
  vertices_.clear();
  indices_.clear();
  commands_.clear();
}

void OverlayBatch::SetScissor(const ScissorRect& rect) {
  scissor_ = ScissorRect{rect.x, rect.y, std::max(rect.width, 0), std::max(rect.height, 0)};
}

void OverlayBatch::ClearScissor() { scissor_.reset(); }

OverlayCommand& OverlayBatch::CommandFor(TextureId texture) {
  // Consecutive draws with the same state merge, which keeps a typical interface to a few commands.
  if (commands_.empty() || commands_.back().texture != texture || !SameScissor(commands_.back().scissor, scissor_)) {
    // The run starts at the current end of the index list, so this must happen before the draw
    // appends its own indices.
    commands_.push_back({texture, scissor_, static_cast<std::uint32_t>(indices_.size()), 0});
  }
  return commands_.back();
}

void OverlayBatch::DrawQuad(const glm::vec2& min, const glm::vec2& max, const RenderColor& color, TextureId texture,
                            const glm::vec2& uvMin, const glm::vec2& uvMax) {
  const std::array<OverlayVertex, 4> quad{{
      {glm::vec2(min.x, max.y), uvMin, color},
      {glm::vec2(max.x, max.y), glm::vec2(uvMax.x, uvMin.y), color},
      {glm::vec2(max.x, min.y), uvMax, color},
      {glm::vec2(min.x, min.y), glm::vec2(uvMin.x, uvMax.y), color},
  }};
  // The corners run top-left, top-right, bottom-right, bottom-left, and both triangles share the
  // diagonal from 0 to 2. These indices pass the checks below, so only a non-finite value can get
  // a quad dropped.
  static constexpr std::array<std::uint32_t, 6> kIndices{0, 1, 2, 0, 2, 3};
  (void)DrawTriangles(quad, kIndices, texture);
}

bool OverlayBatch::DrawTriangles(std::span<const OverlayVertex> vertices, std::span<const std::uint32_t> indices,
                                 TextureId texture) {
  if (indices.size() % 3 != 0) return false;
  if (std::any_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i >= vertices.size(); })) return false;
  if (!std::all_of(vertices.begin(), vertices.end(), Finite)) return false;
  // Leaving before CommandFor keeps an empty draw from adding a command with no indices.
  if (indices.empty()) return true;
  OverlayCommand& command = CommandFor(texture);
  // Callers number vertices from their own first one, so indices shift by what is already stored:
  // with 4 vertices held, a quad's 0, 1, 2, 0, 2, 3 become 4, 5, 6, 4, 6, 7.
  const auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (const std::uint32_t i : indices) indices_.push_back(base + i);
  command.indexCount += static_cast<std::uint32_t>(indices.size());
  return true;
}

}  // namespace rb
