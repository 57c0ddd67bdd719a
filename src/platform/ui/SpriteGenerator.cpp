/*
 * Draws rounded rectangles with an optional gradient, inner border and blurred shadow into RGBA
 * pixels, working from the distance of each pixel to the shape's edge. Circles, rings and
 * gradients are all reduced to a RoundedRectStyle, whose numbers RoundedRect limits before Draw
 * uses them. Draw sizes the margin for the shadow, blends each pixel in premultiplied colour,
 * stores it with straight alpha, and last works out the nine-slice borders. ToSprite copies the
 * outcome into the form the rest of the interface shares.
 */
#include "platform/ui/SpriteGenerator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace rb {
namespace {

// NaN and infinity become 0 here, because they would otherwise spread into the image size and
// every distance.
float NonNegative(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }

glm::vec4 Sanitised(glm::vec4 c) {
  for (int i = 0; i < 4; ++i) c[i] = std::isfinite(c[i]) ? std::clamp(c[i], 0.0f, 1.0f) : 0.0f;
  return c;
}

// Signed distance from p to a rounded box centred at the origin (negative inside).
float RoundedBoxDistance(glm::vec2 p, glm::vec2 half, float radius) {
  // The absolute value folds the four corners into one. With half size 50, radius 10 and p = (50,
  // 0), q is (10, -40), so the result is 10 + 0 - 10 = 0: on the edge.
  const glm::vec2 q = glm::abs(p) - half + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Pixel coverage of the inside of an edge at signed distance d (one-pixel-wide linear ramp).
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

// A half-plane blurred by a Gaussian of deviation sigma, evaluated at distance d from its edge.
float BlurredCoverage(float d, float sigma) {
  // A deviation near zero would divide by zero below, so the shadow gets the same sharp edge as
  // the shape.
  if (sigma < 1e-3f) return Coverage(d);
  // Gives 0.5 on the edge and about 0.001 three deviations outside it, which is why Draw's margin
  // stops there.
  return 0.5f * std::erfc(d / (sigma * std::sqrt(2.0f)));
}

// Pixels in the shadow margin lie outside the shape and give t below 0 or above 1; the clamps hold
// them at the end colours.
glm::vec4 FillAt(const ShapeFill& fill, glm::vec2 t) {  // t: 0..1 across the shape, y down
  switch (fill.gradient) {
    case GradientDirection::Vertical: return glm::mix(fill.color, fill.endColor, std::clamp(t.y, 0.0f, 1.0f));
    case GradientDirection::Horizontal: return glm::mix(fill.color, fill.endColor, std::clamp(t.x, 0.0f, 1.0f));
    case GradientDirection::None: break;
  }
  return fill.color;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Divides the colour by its alpha to return to straight alpha. Almost clear pixels are stored as
// black instead of dividing by nearly zero.
void Store(UiImage& image, int x, int y, glm::vec4 premultiplied) {
  const float a = premultiplied.a;
  const glm::vec3 rgb = a > 1e-6f ? glm::vec3(premultiplied) / a : glm::vec3(0.0f);
  image.pixels[image.Index(x, y, 0)] = ToByte(rgb.r);
  image.pixels[image.Index(x, y, 1)] = ToByte(rgb.g);
  image.pixels[image.Index(x, y, 2)] = ToByte(rgb.b);
  image.pixels[image.Index(x, y, 3)] = ToByte(a);
}

// What Draw works from. Draw divides by `size` and trusts `radius`, so RoundedRect must first
// raise the size to at least 1 and limit the radius to half the shorter side.
struct ShapeSpec {
  glm::vec2 size{1.0f};
  float radius = 0.0f;
  ShapeFill fill;
  float borderWidth = 0.0f;
  glm::vec4 borderColor{0.0f};
  DropShadow shadow;
};

GeneratedSprite Draw(const ShapeSpec& desc) {
  const float sigma = desc.shadow.enabled ? NonNegative(desc.shadow.blur) : 0.0f;
  glm::vec2 offset = desc.shadow.enabled ? desc.shadow.offset : glm::vec2(0.0f);
  if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) offset = glm::vec2(0.0f);
  const glm::vec4 shadowColor = Sanitised(desc.shadow.color);

  // A Gaussian has faded to nothing visible three deviations out.
  SpriteBorders pad;
  if (desc.shadow.enabled) {
    // The extra pixel leaves room for the edge ramp. With the default blur of 6 the reach is 19,
    // and the offset (0, -6) makes the margins 19 left and right, 25 below and 13 above.
    const float reach = 3.0f * sigma + 1.0f;
    pad.left = std::ceil(std::max(0.0f, reach - offset.x));
    pad.right = std::ceil(std::max(0.0f, reach + offset.x));
    pad.bottom = std::ceil(std::max(0.0f, reach - offset.y));
    pad.top = std::ceil(std::max(0.0f, reach + offset.y));
  }
  const int width = static_cast<int>(desc.size.x + pad.left + pad.right);
  const int height = static_cast<int>(desc.size.y + pad.bottom + pad.top);

  GeneratedSprite sprite;
  sprite.image = UiImage::Blank(width, height, 4);
  sprite.padding = pad;
  const glm::vec2 half = desc.size * 0.5f;
  const glm::vec2 centre = glm::vec2(pad.left, pad.bottom) + half;  // y up from the image's bottom
  const glm::vec4 border = Sanitised(desc.borderColor);
  const bool hasBorder = desc.borderWidth > 0.0f;

  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < width; ++x) {
      // Samples at pixel centres. Rows count down from the top while the geometry is y up, so row
      // 0 lies at height - 0.5.
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(height - row) - 0.5f);
      const float d = RoundedBoxDistance(p - centre, half, desc.radius);
      const float outer = Coverage(d);
      // Coverage of the shape shrunk by the border width. `outer - inner` is then the border band,
      // and it is zero when there is no border.
      const float inner = hasBorder ? Coverage(d + desc.borderWidth) : outer;
      const glm::vec2 t((p.x - (centre.x - half.x)) / desc.size.x, ((centre.y + half.y) - p.y) / desc.size.y);
      const glm::vec4 fill = Sanitised(FillAt(desc.fill, t));
      glm::vec4 shape(glm::vec3(fill) * fill.a * inner, fill.a * inner);
      shape += glm::vec4(glm::vec3(border) * border.a, border.a) * (outer - inner);
      glm::vec4 result = shape;
      if (desc.shadow.enabled) {
        const float ds = RoundedBoxDistance(p - centre - offset, half, desc.radius);
        const float s = shadowColor.a * BlurredCoverage(ds, sigma);
        // The shadow goes underneath: it shows only by the share the shape leaves uncovered, so it
        // also shows through a translucent fill.
        result += glm::vec4(glm::vec3(shadowColor) * s, s) * (1.0f - shape.a);
      }
      Store(sprite.image, x, row, result);
    }
  }

  // The middle slice must cut only through straight runs of both the shape and its shadow. The
  // shadow is a function of the distance to its own box, so it runs straight wherever that box
  // does: past its corner radius, shifted by the offset.
  const float corner = std::max(desc.radius, desc.borderWidth);
  const float shadowCorner = desc.shadow.enabled ? desc.radius : 0.0f;
  // A shifted shadow moves its corners too. With radius 24 and offset y -6, the top needs 24 + 6 =
  // 30 past its margin and the bottom max(24, 18) = 24.
  sprite.borders.left = pad.left + std::ceil(std::max({corner, shadowCorner + offset.x}));
  sprite.borders.right = pad.right + std::ceil(std::max({corner, shadowCorner - offset.x}));
  sprite.borders.bottom = pad.bottom + std::ceil(std::max({corner, shadowCorner + offset.y}));
  sprite.borders.top = pad.top + std::ceil(std::max({corner, shadowCorner - offset.y}));
  // Never more than the image: a shape too small for its corners stretches nowhere.
  sprite.borders.left = std::min(sprite.borders.left, static_cast<float>(width) * 0.5f);
  sprite.borders.right = std::min(sprite.borders.right, static_cast<float>(width) * 0.5f);
  sprite.borders.bottom = std::min(sprite.borders.bottom, static_cast<float>(height) * 0.5f);
  sprite.borders.top = std::min(sprite.borders.top, static_cast<float>(height) * 0.5f);
  return sprite;
}

}  // namespace

// The vectors are in left, bottom, right, top order, as Sprite expects. `pixelsPerUnit` stays at
// 1, so a caller wanting another scale sets it afterwards.
Sprite GeneratedSprite::ToSprite(std::string name) const {
  Sprite sprite;
  sprite.name = std::move(name);
  sprite.width = image.width;
  sprite.height = image.height;
  sprite.rgba = image.pixels;
  sprite.border = glm::vec4(borders.left, borders.bottom, borders.right, borders.top);
  sprite.padding = glm::vec4(padding.left, padding.bottom, padding.right, padding.top);
  return sprite;
}

GeneratedSprite SpriteGenerator::RoundedRect(const RoundedRectStyle& style) {
  ShapeSpec desc;
  desc.size = glm::vec2(std::max(style.size.x, 1), std::max(style.size.y, 1));
  // A larger radius would turn the straight sides negative: a 128 by 40 shape asked for 24 gets
  // 20.
  desc.radius = std::min(NonNegative(style.radius), std::min(desc.size.x, desc.size.y) * 0.5f);
  desc.fill = style.fill;
  desc.borderWidth = NonNegative(style.borderWidth);
  desc.borderColor = style.borderColor;
  desc.shadow = style.shadow;
  return Draw(desc);
}

GeneratedSprite SpriteGenerator::Circle(int diameter, const ShapeFill& fill, float borderWidth, glm::vec4 borderColor,
                               const DropShadow& shadow) {
  RoundedRectStyle style;
  style.size = glm::ivec2(std::max(diameter, 1));
  style.radius = static_cast<float>(style.size.x) * 0.5f;
  style.fill = fill;
  style.borderWidth = borderWidth;
  style.borderColor = borderColor;
  style.shadow = shadow;
  return RoundedRect(style);
}

// The ring is the border of a circle with a clear fill. The thickness is at least 1 pixel, so zero
// or a non-finite number still leaves a line.
GeneratedSprite SpriteGenerator::Ring(int diameter, float thickness, glm::vec4 color) {
  ShapeFill clear;
  clear.color = glm::vec4(0.0f);
  return Circle(diameter, clear, std::max(NonNegative(thickness), 1.0f), color);
}

GeneratedSprite SpriteGenerator::Gradient(glm::ivec2 size, GradientDirection direction, glm::vec4 start, glm::vec4 end) {
  RoundedRectStyle style;
  style.size = size;
  style.radius = 0.0f;
  style.fill = ShapeFill{start, end, direction};
  GeneratedSprite sprite = RoundedRect(style);
  sprite.borders = SpriteBorders{};
  return sprite;
}

}  // namespace rb
