/*
 * Supplies the quality presets and converts colours between sRGB encoding and linear light.
 */
#include "platform/render/RenderTypes.h"

#include <algorithm>
#include <cmath>

namespace rb {

int BytesPerPixel(TextureFormat format) { return format == TextureFormat::R8 ? 1 : 4; }

QualitySettings QualitySettingsForLevel(int level) {
  QualitySettings q;
  // Levels above 0 keep the defaults of QualitySettings.
  if (level <= 0) {
    q.shadows = false;
    q.msaaSamples = 1;
    q.resolutionScale = 0.75f;
    q.shadowMapSize = 0;
  }
  return q;
}

float SrgbToLinear(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  // Near black the curve is a straight line, above it a power: 0.5 decodes to about 0.214.
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float c) {
  c = std::clamp(c, 0.0f, 1.0f);
  return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

glm::vec4 SrgbToLinear(const glm::vec4& c) {
  return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b), c.a};
}

}  // namespace rb
