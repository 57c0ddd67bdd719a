#include "platform/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace rb {
namespace {

// Collects flat-shaded faces of a convex shape around the origin, turning each face outward so
// callers need not track winding by hand.
class FaceBuilder {
 public:
  void Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    if (len <= 1e-12f) return;  // A pole's collapsed quad half: nothing to draw.
    n /= len;
    if (glm::dot(n, (a + b + c) / 3.0f - center_) < 0.0f) {
      std::swap(b, c);
      std::swap(ub, uc);
      n = -n;
    }
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    mesh_.vertices.push_back({a, n, ua});
    mesh_.vertices.push_back({b, n, ub});
    mesh_.vertices.push_back({c, n, uc});
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
  }

  // Corners in order around the quad. A planar quad shares its four corners; a bent one becomes
  // two triangles, each with its own facet.
  void Quad(const std::array<glm::vec3, 4>& p, const std::array<glm::vec2, 4>& uv) {
    const glm::vec3 n1 = glm::cross(p[1] - p[0], p[2] - p[0]);
    const glm::vec3 n2 = glm::cross(p[2] - p[0], p[3] - p[0]);
    const float l1 = glm::length(n1);
    const float l2 = glm::length(n2);
    if (l1 > 1e-12f && l2 > 1e-12f && glm::dot(n1 / l1, n2 / l2) > 0.99999f) {
      glm::vec3 n = n1 / l1;
      const glm::vec3 centroid = (p[0] + p[1] + p[2] + p[3]) * 0.25f;
      const bool flip = glm::dot(n, centroid - center_) < 0.0f;
      if (flip) n = -n;
      const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
      for (int i = 0; i < 4; ++i) mesh_.vertices.push_back({p[i], n, uv[i]});
      if (flip) {
        mesh_.indices.insert(mesh_.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
      } else {
        mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      }
      return;
    }
    Triangle(p[0], p[1], p[2], uv[0], uv[1], uv[2]);
    Triangle(p[0], p[2], p[3], uv[0], uv[2], uv[3]);
  }

  MeshData Finish() {
    mesh_.bounds = ComputeBounds(mesh_.vertices);
    return std::move(mesh_);
  }

 private:
  MeshData mesh_;
  glm::vec3 center_{0.0f};
};

// A profile point of a shape turned about y: distance from the axis and height.
struct ProfilePoint {
  float radius = 0.0f;
  float y = 0.0f;
};

// Turns a top-to-bottom profile about y. Zero-radius ends become fans, so poles need no special case.
MeshData Lathe(std::vector<ProfilePoint> profile, int segments) {
  // sin(π) and cos(π/2) are not quite zero; a pole must be exactly on the axis or its fan gains
  // sliver triangles.
  float widest = 0.0f;
  for (const ProfilePoint& p : profile) widest = std::max(widest, p.radius);
  for (ProfilePoint& p : profile) {
    if (p.radius < widest * 1e-5f) p.radius = 0.0f;
  }
  FaceBuilder faces;
  const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
  const auto at = [&](const ProfilePoint& p, int j) {
    const float a = step * static_cast<float>(j);
    return glm::vec3(p.radius * std::sin(a), p.y, p.radius * std::cos(a));
  };
  const float rows = static_cast<float>(profile.size() - 1);
  for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
    const float v0 = static_cast<float>(i) / rows;
    const float v1 = static_cast<float>(i + 1) / rows;
    for (int j = 0; j < segments; ++j) {
      const float u0 = static_cast<float>(j) / static_cast<float>(segments);
      const float u1 = static_cast<float>(j + 1) / static_cast<float>(segments);
      faces.Quad({at(profile[i], j), at(profile[i], j + 1), at(profile[i + 1], j + 1), at(profile[i + 1], j)},
                 {glm::vec2(u0, v0), glm::vec2(u1, v0), glm::vec2(u1, v1), glm::vec2(u0, v1)});
    }
  }
  return faces.Finish();
}

// Adds a quarter-circle cap (a hemisphere's profile) from the pole down to the rim.
void AppendCap(std::vector<ProfilePoint>& profile, float radius, float centerY, int rings, bool top) {
  for (int i = 0; i <= rings; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rings) * 0.5f * std::numbers::pi_v<float>;
    if (top) {
      profile.push_back({radius * std::sin(t), centerY + radius * std::cos(t)});
    } else {
      profile.push_back({radius * std::cos(t), centerY - radius * std::sin(t)});
    }
  }
}

float Positive(float v, float fallback) { return std::isfinite(v) && v > 0.0f ? v : fallback; }

}  // namespace

MeshData MakeBox(const glm::vec3& size) {
  const glm::vec3 h = glm::max(size, glm::vec3(0.0f)) * 0.5f;
  FaceBuilder faces;
  // Each face: its normal axis and two in-face axes with cross(u, v) = normal, so (u, v) reads the
  // texture upright from outside.
  const std::array<std::array<glm::vec3, 3>, 6> frames{{
      {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)},
      {glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)},
      {glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)},
      {glm::vec3(0, -1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, -1)},
      {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)},
      {glm::vec3(0, 0, -1), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0)},
  }};
  for (const auto& [n, u, v] : frames) {
    const glm::vec3 c = n * h;
    const glm::vec3 du = u * h;
    const glm::vec3 dv = v * h;
    faces.Quad({c - du - dv, c + du - dv, c + du + dv, c - du + dv},
               {glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0), glm::vec2(0, 0)});
  }
  return faces.Finish();
}

MeshData MakeSphere(float radius, int segments, int rings) {
  radius = Positive(radius, 0.5f);
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rings) * std::numbers::pi_v<float>;
    profile.push_back({radius * std::sin(t), radius * std::cos(t)});
  }
  return Lathe(profile, segments);
}

MeshData MakeCapsule(float radius, float height, int segments, int rings) {
  radius = Positive(radius, 0.5f);
  height = std::max(Positive(height, 2.0f * radius), 2.0f * radius);
  segments = std::max(segments, 3);
  rings = std::max(rings, 1);
  const float half = height * 0.5f - radius;
  std::vector<ProfilePoint> profile;
  AppendCap(profile, radius, half, rings, true);
  AppendCap(profile, radius, -half, rings, false);
  return Lathe(profile, segments);
}

MeshData MakeCylinder(float radius, float height, int segments) {
  radius = Positive(radius, 0.5f);
  const float h = Positive(height, 1.0f) * 0.5f;
  return Lathe({{0.0f, h}, {radius, h}, {radius, -h}, {0.0f, -h}}, std::max(segments, 3));
}

MeshData MakeCone(float radius, float height, int segments) {
  radius = Positive(radius, 0.5f);
  const float h = Positive(height, 1.0f) * 0.5f;
  return Lathe({{0.0f, h}, {radius, -h}, {0.0f, -h}}, std::max(segments, 3));
}

MeshData MakePlane(const glm::vec2& size, int subdivisions) {
  const glm::vec2 s = glm::max(size, glm::vec2(0.0f));
  const int n = std::max(subdivisions, 1);
  MeshData mesh;
  for (int z = 0; z <= n; ++z) {
    for (int x = 0; x <= n; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(n);
      const float v = static_cast<float>(z) / static_cast<float>(n);
      mesh.vertices.push_back({glm::vec3((u - 0.5f) * s.x, 0.0f, (0.5f - v) * s.y), glm::vec3(0, 1, 0), glm::vec2(u, v)});
    }
  }
  const auto index = [n](int x, int z) { return static_cast<std::uint32_t>(z * (n + 1) + x); };
  for (int z = 0; z < n; ++z) {
    for (int x = 0; x < n; ++x) {
      // Row z + 1 lies toward −z, so (x, z) → (x+1, z+1) → (x, z+1) turns the face up.
      mesh.indices.insert(mesh.indices.end(), {index(x, z), index(x + 1, z + 1), index(x, z + 1),
                                               index(x, z), index(x + 1, z), index(x + 1, z + 1)});
    }
  }
  mesh.bounds = ComputeBounds(mesh.vertices);
  return mesh;
}

MeshData MakeRoundedBox(const glm::vec3& size, float radius, int segments) {
  const glm::vec3 h = glm::max(size, glm::vec3(0.0f)) * 0.5f;
  const float smallest = std::min({h.x, h.y, h.z});
  radius = std::isfinite(radius) ? std::clamp(radius, 0.0f, smallest) : 0.0f;
  if (radius <= 1e-5f) return MakeBox(size);
  const int k = std::max(segments, 1);
  const glm::vec3 inner = h - glm::vec3(radius);

  // A subdivided box whose points are pushed onto the rounded surface: q = the point clamped into
  // the inner box, then q + radius × (p − q) / |p − q|. Neighbouring faces meet on the 45° line
  // and share their points there, so the surface is watertight. Grid lines in each corner band are
  // spaced by tan so the bevel facets span equal angles.
  const auto gridLine = [&](float innerHalf, int i) {
    const float quarter = 0.25f * std::numbers::pi_v<float>;
    if (i <= k) return -(innerHalf + radius * std::tan(quarter * (1.0f - static_cast<float>(i) / static_cast<float>(k))));
    return innerHalf + radius * std::tan(quarter * static_cast<float>(i - k - 1) / static_cast<float>(k));
  };
  const int count = 2 * (k + 1);

  FaceBuilder faces;
  const std::array<std::array<glm::vec3, 3>, 6> frames{{
      {glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0)},
      {glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0)},
      {glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, 1)},
      {glm::vec3(0, -1, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, -1)},
      {glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 1, 0)},
      {glm::vec3(0, 0, -1), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0)},
  }};
  for (const auto& frame : frames) {
    // Named copies, not structured bindings, so the lambdas below can capture them.
    const glm::vec3 n = frame[0];
    const glm::vec3 u = frame[1];
    const glm::vec3 v = frame[2];
    const float halfN = std::abs(glm::dot(h, n));
    const float innerU = std::abs(glm::dot(inner, u));
    const float innerV = std::abs(glm::dot(inner, v));
    const auto point = [&](int i, int j) {
      const glm::vec3 p = n * halfN + u * gridLine(innerU, i) + v * gridLine(innerV, j);
      const glm::vec3 q = glm::clamp(p, -inner, inner);
      const glm::vec3 d = p - q;
      const float len = glm::length(d);
      return len > 0.0f ? q + d * (radius / len) : p;
    };
    const auto uvOf = [&](int i, int j) {
      const float last = static_cast<float>(count - 1);
      return glm::vec2(static_cast<float>(i) / last, 1.0f - static_cast<float>(j) / last);
    };
    for (int i = 0; i + 1 < count; ++i) {
      for (int j = 0; j + 1 < count; ++j) {
        faces.Quad({point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)},
                   {uvOf(i, j), uvOf(i + 1, j), uvOf(i + 1, j + 1), uvOf(i, j + 1)});
      }
    }
  }
  return faces.Finish();
}

MeshData MakeUnitPrimitive(PrimitiveShape shape) {
  switch (shape) {
    case PrimitiveShape::Box: return MakeBox(glm::vec3(1.0f));
    case PrimitiveShape::Sphere: return MakeSphere(0.5f, 12, 8);
    case PrimitiveShape::Capsule: return MakeCapsule(0.5f, 2.0f, 12, 2);
    case PrimitiveShape::Cylinder: return MakeCylinder(0.5f, 1.0f, 12);
    case PrimitiveShape::Cone: return MakeCone(0.5f, 1.0f, 12);
    case PrimitiveShape::Plane: return MakePlane(glm::vec2(1.0f), 1);
    case PrimitiveShape::RoundedBox: return MakeRoundedBox(glm::vec3(1.0f), 0.15f, 2);
  }
  return MakeBox(glm::vec3(1.0f));
}

}  // namespace rb
