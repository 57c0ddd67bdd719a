/*
 * Cuts the target and the sprite at the same four borders on each axis, then pairs the cuts into
 * nine quads. Bad input is cleaned first, so the divisions and the order of the cuts hold. Screen
 * cuts may shrink to fit the target while texture cuts stay at the borders.
 */
#include "platform/ui/NineSlice.h"

#include <algorithm>
#include <cmath>

namespace rb {
namespace {

float Safe(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }

// Splits [lo, hi] at the two borders (canvas units), shrinking them together when they overlap.
std::array<float, 4> Cuts(float lo, float hi, float first, float second) {
  const float length = std::max(hi - lo, 0.0f);
  const float total = first + second;
  // Borders of 30 and 10 over a length of 20 scale by 0.5 to 15 and 5, so both inner cuts meet at
  // lo + 15.
  if (total > length && total > 0.0f) {
    const float scale = length / total;
    first *= scale;
    second *= scale;
  }
  return {lo, lo + first, lo + length - second, lo + length};
}

}  // namespace

std::array<UiQuad, 9> NineSlice::Build(const UiRect& target, glm::vec2 spritePixels, const SpriteBorders& borders,
                                       const UvRect& uv, float pixelsPerUnit) {
  const float ppu = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f;
  // The tiny minimum keeps the texture cuts below from dividing by zero.
  const glm::vec2 sprite(std::max(Safe(spritePixels.x), 1e-6f), std::max(Safe(spritePixels.y), 1e-6f));
  // Left and bottom take their share first and the opposite border gets what remains: in a 40 wide
  // sprite, left 30 cuts right 20 down to 10, so the texture cuts cannot cross.
  const float left = std::min(Safe(borders.left), sprite.x);
  const float right = std::min(Safe(borders.right), sprite.x - left);
  const float bottom = std::min(Safe(borders.bottom), sprite.y);
  const float top = std::min(Safe(borders.top), sprite.y - bottom);

  const std::array<float, 4> xs = Cuts(target.min.x, target.max.x, left / ppu, right / ppu);
  const std::array<float, 4> ys = Cuts(target.min.y, target.max.y, bottom / ppu, top / ppu);
  // The texture is cut at the borders whatever the on-screen size: the corners show whole.
  const std::array<float, 4> us = {0.0f, left / sprite.x, 1.0f - right / sprite.x, 1.0f};
  const std::array<float, 4> vs = {0.0f, bottom / sprite.y, 1.0f - top / sprite.y, 1.0f};

  std::array<UiQuad, 9> quads{};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      UiQuad& q = quads[static_cast<std::size_t>(row * 3 + col)];
      const auto c = static_cast<std::size_t>(col);
      const auto r = static_cast<std::size_t>(row);
      q.min = {xs[c], ys[r]};
      q.max = {xs[c + 1], ys[r + 1]};
      // The cuts are fractions of the sprite, mapped here into its part of the texture.
      q.uvMin = uv.min + glm::vec2(us[c], vs[r]) * (uv.max - uv.min);
      q.uvMax = uv.min + glm::vec2(us[c + 1], vs[r + 1]) * (uv.max - uv.min);
    }
  }
  return quads;
}

UiMesh NineSlice::BuildMesh(const UiRect& target, glm::vec2 spritePixels, const SpriteBorders& borders,
                            const UvRect& uv, float pixelsPerUnit) {
  UiMesh mesh;
  for (const UiQuad& q : Build(target, spritePixels, borders, uv, pixelsPerUnit)) mesh.AddQuad(q);
  return mesh;
}

}  // namespace rb
