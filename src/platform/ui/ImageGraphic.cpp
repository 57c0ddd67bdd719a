/*
 * Works out how large an image element wants to be and which rectangle its sprite covers. Both
 * answers convert sprite pixels to canvas units through PixelsPerUnit, and both call EnsureDrawn
 * before reading the sprite's size and padding. Layout leaves the shadow margin out, and DrawRect
 * adds it back around the element.
 */
#include "platform/ui/ImageGraphic.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace rb {

float ImageGraphic::PixelsPerUnit() const {
  const float sprite_ppu = sprite ? sprite.Get()->pixelsPerUnit : 1.0f;
  const float ppu = sprite_ppu * pixelsPerUnitMultiplier;
  // A zero, negative or non-finite scale becomes 1, so the divisions by this value stay valid.
  return std::isfinite(ppu) && ppu > 0.0f ? ppu : 1.0f;
}

void ImageGraphic::SetNativeSize() {
  if (!sprite) return;
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  rt->SetSizeWithCurrentAnchors(0, CalcLayoutSizes(0, 0.0f).preferred);
  rt->SetSizeWithCurrentAnchors(1, CalcLayoutSizes(1, 0.0f).preferred);
}

UiRect ImageGraphic::DrawRect(const UiRect& given) const {
  UiRect rect = given;
  if (sprite) sprite.Get()->EnsureDrawn();
  if (sprite && sprite.Get()->padding != glm::vec4(0.0f)) {
    // The shadow's margin lies outside the element.
    const glm::vec4 p = sprite.Get()->padding / PixelsPerUnit();
    rect.min -= Vec2(p.x, p.y);
    rect.max += Vec2(p.z, p.w);
  }
  if (!preserveAspect || imageType == ImageType::Sliced || !sprite || sprite.Get()->width <= 0 || sprite.Get()->height <= 0) {
    return rect;
  }
  const float aspect = static_cast<float>(sprite.Get()->width) / static_cast<float>(sprite.Get()->height);
  Vec2 size = rect.Size();
  if (size.x <= 0.0f || size.y <= 0.0f) return rect;
  // Shrinks only the side that is too long: a square sprite in a 200 by 100 rectangle becomes 100
  // by 100, centred.
  if (size.x / size.y > aspect) size.x = size.y * aspect;
  else size.y = size.x / aspect;
  const Vec2 c = rect.Center();
  return UiRect{c - size * 0.5f, c + size * 0.5f};
}

LayoutSizes ImageGraphic::CalcLayoutSizes(int axis, float) {
  LayoutSizes s;
  if (!sprite) return s;
  const Sprite& sp = *sprite.Get();
  sp.EnsureDrawn();
  // A 64 pixel wide sprite with margins of 4 on both sides, at 2 pixels per unit, prefers (64 - 8)
  // / 2 = 28 units.
  const float pixels = axis == 0 ? static_cast<float>(sp.width) - sp.padding.x - sp.padding.z
                                 : static_cast<float>(sp.height) - sp.padding.y - sp.padding.w;
  s.preferred = pixels / PixelsPerUnit();
  return s;
}

}  // namespace rb
