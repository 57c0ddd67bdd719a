/*
 * Draws coloured triangle meshes into a small RGBA picture without a GPU. PaintParts rotates the
 * parts into view space, giving each triangle one lit colour and growing a bounding box, which
 * then sets the scale for the whole picture. The triangles are filled into a depth and a colour
 * buffer three times as fine as the result, an outline is grown around the covered samples, and
 * blocks of samples are averaged into pixels. The lowest float in the depth buffer means "nothing
 * drawn here", and both the outline and the averaging rely on it.
 */
#include "platform/render/PrimitivePainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace rb {
namespace {

constexpr int kSupersample = 3;  // smooth edges without a real rasteriser's coverage maths

struct ScreenTriangle {
  glm::vec3 a, b, c;  // x, y in supersampled pixels (y down), z depth (larger is nearer)
  glm::vec3 color;
};

// Twice the signed area of the triangle a, b, p; the sign tells which side of the line a–b the
// point lies on.
float Edge(const glm::vec2& a, const glm::vec2& b, const glm::vec2& p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

std::vector<std::uint8_t> PaintParts(const std::vector<PaintedPart>& parts, const PaintOptions& options) {
  // The upper limit also bounds memory: 1024 pixels a side means 3072 × 3072 samples in each
  // working buffer.
  const int size = std::clamp(options.size, 8, 1024);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);

  // View space: x right, y up, z toward the viewer.
  const glm::mat4 view = glm::rotate(glm::mat4(1.0f), glm::radians(options.pitchDegrees), glm::vec3(1, 0, 0)) *
                         glm::rotate(glm::mat4(1.0f), glm::radians(-options.yawDegrees), glm::vec3(0, 1, 0));
  const glm::vec3 light = glm::normalize(glm::vec3(-0.45f, 0.8f, 0.6f));  // from the upper left, in view space

  struct ViewTriangle {
    glm::vec3 p[3];
    glm::vec3 color;
  };
  std::vector<ViewTriangle> tris;
  glm::vec2 lo(std::numeric_limits<float>::max());
  glm::vec2 hi(std::numeric_limits<float>::lowest());
  for (const PaintedPart& part : parts) {
    if (!part.mesh) continue;
    // The part's own transform applies first, then the view's turn.
    const glm::mat4 m = view * part.transform;
    const auto& v = part.mesh->vertices;
    const auto& idx = part.mesh->indices;
    // An incomplete triple at the end of the index list is ignored, and a triple pointing past the
    // vertices is skipped below.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
      if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
      ViewTriangle t;
      bool finite = true;
      for (int k = 0; k < 3; ++k) {
        const glm::vec4 q = m * glm::vec4(v[idx[i + static_cast<std::size_t>(k)]].position, 1.0f);
        t.p[k] = glm::vec3(q);
        finite = finite && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
      }
      // One infinite corner would ruin the bounding box, and with it the scale of every other
      // part, so the whole triangle goes.
      if (!finite) continue;
      const glm::vec3 n = glm::cross(t.p[1] - t.p[0], t.p[2] - t.p[0]);
      const float len = glm::length(n);
      // Written as a negated test so that a NaN length is rejected along with a zero-area
      // triangle.
      if (!(len > 1e-9f)) continue;
      const glm::vec3 normal = n / len;
      // Both sides are lit alike: mirrored transforms turn a part's faces inside out.
      const float facing = std::abs(normal.z);
      // The normal is turned toward the viewer before lighting. A face looking straight at the
      // viewer gets diffuse of about 0.55, so shade is about 0.85; a face that gets no light still
      // keeps at least 0.5.
      const float diffuse = std::max(glm::dot(normal.z >= 0.0f ? normal : -normal, light), 0.0f);
      const float shade = 0.5f + 0.45f * diffuse + 0.1f * facing;
      // Only the colour's rgb is used: parts are drawn opaque whatever their alpha.
      t.color = glm::clamp(glm::vec3(part.color) * shade, glm::vec3(0.0f), glm::vec3(1.0f));
      tris.push_back(t);
      for (const glm::vec3& p : t.p) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
      }
    }
  }
  // Must come before the fitting below, as lo and hi still hold their extreme starting values
  // here.
  if (tris.empty()) return out;

  const int big = size * kSupersample;
  // The samples left for the figure after the margins and the outline on both sides. With size
  // 128, margin 0.08 and outline 2: 384 × 0.84 − 12 = 310.56.
  const float room = static_cast<float>(big) * (1.0f - 2.0f * std::clamp(options.margin, 0.0f, 0.4f)) -
                     2.0f * options.outline * static_cast<float>(kSupersample);
  const glm::vec2 extent = glm::max(hi - lo, glm::vec2(1e-4f));
  // One scale from the longer side keeps the proportions; the shorter side is centred.
  const float scale = std::max(room, 1.0f) / std::max(extent.x, extent.y);
  const glm::vec2 centre = (lo + hi) * 0.5f;
  const float half = static_cast<float>(big) * 0.5f;
  // Flips y, since rows run downward, and leaves z in view units because it is only compared.
  auto toScreen = [&](const glm::vec3& p) {
    return glm::vec3(half + (p.x - centre.x) * scale, half - (p.y - centre.y) * scale, p.z);
  };

  std::vector<float> depth(static_cast<std::size_t>(big) * static_cast<std::size_t>(big), std::numeric_limits<float>::lowest());
  std::vector<glm::vec3> colour(depth.size(), glm::vec3(0.0f));
  for (const ViewTriangle& vt : tris) {
    const glm::vec3 a = toScreen(vt.p[0]);
    const glm::vec3 b = toScreen(vt.p[1]);
    const glm::vec3 c = toScreen(vt.p[2]);
    const float area = Edge(a, b, c);
    // A triangle seen edge-on covers no samples, and its area is the divisor of the weights below.
    if (std::abs(area) < 1e-6f) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        // Dividing by the signed area makes inside weights positive for either winding. For
        // corners (0,0), (6,0), (0,6) the area is 36 and the sample at (1.5, 1.5) gets 0.5, 0.25
        // and 0.25.
        const float w0 = Edge(b, c, p) / area;
        const float w1 = Edge(c, a, p) / area;
        const float w2 = Edge(a, b, p) / area;
        if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
        const float z = w0 * a.z + w1 * b.z + w2 * c.z;
        const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(big) + static_cast<std::size_t>(x);
        // At equal depth the earlier triangle stays, so the order of parts decides between
        // coplanar faces.
        if (z <= depth[i]) continue;
        depth[i] = z;
        colour[i] = vt.color;
      }
    }
  }

  // The outline: empty samples within reach of a drawn one (a separable square dilation, cheap at
  // any width).
  const int reach = static_cast<int>(std::lround(std::max(options.outline, 0.0f) * static_cast<float>(kSupersample)));
  // Stays all zero without an outline, so the averaging can read it either way.
  std::vector<std::uint8_t> ring(depth.size(), 0);
  if (reach > 0) {
    const std::size_t w = static_cast<std::size_t>(big);
    std::vector<std::uint8_t> filled(depth.size(), 0);
    for (std::size_t i = 0; i < depth.size(); ++i) filled[i] = depth[i] > std::numeric_limits<float>::lowest() ? 1 : 0;
    std::vector<std::uint8_t> wide(depth.size(), 0);
    for (int y = 0; y < big; ++y) {
      int last = -1000000;  // the nearest filled sample to the left, then to the right
      for (int x = 0; x < big; ++x) {
        if (filled[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)]) last = x;
        if (x - last <= reach) wide[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)] = 1;
      }
      last = 1000000;
      for (int x = big - 1; x >= 0; --x) {
        if (filled[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)]) last = x;
        if (last - x <= reach) wide[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)] = 1;
      }
    }
    // The column pass spreads the widened rows, not the original samples, which is what makes the
    // reach a square. Drawn samples get marked too, so the averaging must test depth first.
    for (int x = 0; x < big; ++x) {
      int last = -1000000;
      for (int y = 0; y < big; ++y) {
        if (wide[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)]) last = y;
        if (y - last <= reach) ring[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)] = 1;
      }
      last = 1000000;
      for (int y = big - 1; y >= 0; --y) {
        if (wide[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)]) last = y;
        if (last - y <= reach) ring[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)] = 1;
      }
    }
  }

  // Down to the picture: average the samples, straight alpha.
  const float samples = static_cast<float>(kSupersample * kSupersample);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      glm::vec3 sum(0.0f);
      float alpha = 0.0f;
      for (int sy = 0; sy < kSupersample; ++sy) {
        for (int sx = 0; sx < kSupersample; ++sx) {
          const std::size_t i = static_cast<std::size_t>(y * kSupersample + sy) * static_cast<std::size_t>(big) +
                                static_cast<std::size_t>(x * kSupersample + sx);
          if (depth[i] > std::numeric_limits<float>::lowest()) {
            sum += colour[i];
            alpha += 1.0f;
          } else if (ring[i]) {
            // Colour is weighted by alpha here and divided by the total alpha below, so empty
            // samples don't darken the edges. Three opaque samples of nine give their own mean
            // colour with alpha 85.
            sum += glm::vec3(options.outlineColor) * options.outlineColor.a;
            alpha += options.outlineColor.a;
          }
        }
      }
      const std::size_t o = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
      if (alpha <= 0.0f) continue;
      const glm::vec3 rgb = sum / alpha;
      for (int k = 0; k < 3; ++k) out[o + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f));
      out[o + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha / samples, 0.0f, 1.0f) * 255.0f));
    }
  }
  return out;
}

}  // namespace rb
