#pragma once
// An image the interface draws: RGBA pixels made at load time (generated shapes, icons, pictures
// rendered from templates), with nine-slice borders. Data names sprites by path ("sprites/gem").
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace rb {

struct Sprite {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, rows top to bottom
  /// Nine-slice borders in pixels: left, bottom, right, top (0 when the sprite does not stretch).
  glm::vec4 border{0};
  /// Clear margin around the shape in pixels (left, bottom, right, top), where a drop shadow
  /// falls: an image draws it outside its rectangle, so the shape itself fills the rectangle.
  glm::vec4 padding{0};
  /// Sprite pixels per canvas unit: a 256-pixel icon at 2 is 128 units across.
  float pixelsPerUnit = 1.0f;

  /// Set on a sprite made lazily: draws the pixels (and sizes, borders, padding) into it. Data
  /// names many pictures that are never shown in a session, so drawing waits for first use.
  std::function<void(Sprite&)> pendingDraw;

  /// Draws a lazily made sprite; nothing for one already drawn. Everything that reads the pixels,
  /// sizes, borders or padding calls this first. Sprites are shared as `const`, but they are
  /// always created mutable, so finishing one in place is sound.
  void EnsureDrawn() const {
    if (!pendingDraw) return;
    Sprite& self = const_cast<Sprite&>(*this);
    const std::function<void(Sprite&)> draw = std::move(self.pendingDraw);
    self.pendingDraw = nullptr;
    draw(self);
  }
};

}  // namespace rb
