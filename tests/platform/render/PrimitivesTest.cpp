#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/MeshData.h"
#include "platform/render/Primitives.h"

namespace rb {
namespace {

// Round shapes reach their full width only where a segment lies on an axis, so the round cases
// use segment counts that are multiples of four.
struct PrimitiveCase {
  std::string name;
  std::function<MeshData()> make;
  glm::vec3 size;  // Expected extent of the bounds.
  bool closed;     // Every edge shared by exactly two triangles.
};

std::vector<PrimitiveCase> Cases() {
  return {
      {"box", [] { return MakeBox({2.0f, 1.0f, 0.5f}); }, {2.0f, 1.0f, 0.5f}, true},
      {"sphere", [] { return MakeSphere(0.5f, 16, 10); }, {1.0f, 1.0f, 1.0f}, true},
      {"capsule", [] { return MakeCapsule(0.3f, 1.8f, 12, 3); }, {0.6f, 1.8f, 0.6f}, true},
      {"cylinder", [] { return MakeCylinder(0.4f, 1.2f, 12); }, {0.8f, 1.2f, 0.8f}, true},
      {"cone", [] { return MakeCone(0.5f, 1.5f, 8); }, {1.0f, 1.5f, 1.0f}, true},
      {"plane", [] { return MakePlane({4.0f, 3.0f}, 3); }, {4.0f, 0.0f, 3.0f}, false},
      {"rounded box", [] { return MakeRoundedBox({1.0f, 0.6f, 0.8f}, 0.15f, 2); }, {1.0f, 0.6f, 0.8f}, true},
      {"rounded box, radius of the thinnest side", [] { return MakeRoundedBox({1.0f, 0.4f, 0.8f}, 0.5f, 3); },
       {1.0f, 0.4f, 0.8f}, true},
  };
}

// Welds corners that share a position, so cracks between faces show up as unmatched edges.
using Key = std::tuple<long, long, long>;
Key Quantize(const glm::vec3& p) {
  return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST(Primitives, AreValidFlatShadedAndSized) {
  for (const PrimitiveCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const MeshData mesh = c.make();
    EXPECT_EQ(ValidateMesh(mesh), "");
    ASSERT_FALSE(mesh.indices.empty());
    const glm::vec3 extent = mesh.bounds.max - mesh.bounds.min;
    EXPECT_NEAR(extent.x, c.size.x, 1e-4f);
    EXPECT_NEAR(extent.y, c.size.y, 1e-4f);
    EXPECT_NEAR(extent.z, c.size.z, 1e-4f);
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      const MeshVertex& a = mesh.vertices[mesh.indices[t]];
      const MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
      const MeshVertex& d = mesh.vertices[mesh.indices[t + 2]];
      const glm::vec3 face = glm::normalize(glm::cross(b.position - a.position, d.position - a.position));
      // Flat shading: all three corners carry the face's own normal, and the winding agrees with it.
      for (const MeshVertex* v : {&a, &b, &d}) {
        ASSERT_NEAR(glm::length(v->normal), 1.0f, 1e-4f);
        ASSERT_GT(glm::dot(v->normal, face), 0.999f) << "triangle " << t / 3;
      }
      if (c.closed) {
        // Every shape is convex round its origin, so each face must look away from it.
        const glm::vec3 centroid = (a.position + b.position + d.position) / 3.0f;
        ASSERT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << t / 3 << " faces inward";
      } else {
        ASSERT_GT(face.y, 0.999f) << "the plane faces +y";
      }
    }
  }
}

TEST(Primitives, ClosedShapesAreWatertight) {
  for (const PrimitiveCase& c : Cases()) {
    if (!c.closed) continue;
    SCOPED_TRACE(c.name);
    const MeshData mesh = c.make();
    std::map<std::pair<Key, Key>, int> directed;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      for (int k = 0; k < 3; ++k) {
        const Key from = Quantize(mesh.vertices[mesh.indices[t + k]].position);
        const Key to = Quantize(mesh.vertices[mesh.indices[t + (k + 1) % 3]].position);
        ++directed[{from, to}];
      }
    }
    // A closed, consistently wound surface uses each edge once in each direction.
    int unmatched = 0;
    for (const auto& [edge, count] : directed) {
      const auto reverse = directed.find({edge.second, edge.first});
      if (count != 1 || reverse == directed.end() || reverse->second != 1) ++unmatched;
    }
    EXPECT_EQ(unmatched, 0);
  }
}

TEST(Primitives, LowCountsAndBadSizesFallBackToUsableShapes) {
  EXPECT_EQ(ValidateMesh(MakeSphere(0.5f, 1, 0)), "");
  EXPECT_EQ(MakeSphere(0.5f, 1, 0).indices.size(), MakeSphere(0.5f, 3, 2).indices.size());
  EXPECT_EQ(ValidateMesh(MakeCapsule(NAN, -1.0f, 0, 0)), "");
  // A capsule cannot be shorter than its two caps.
  const MeshData squat = MakeCapsule(0.5f, 0.2f);
  EXPECT_NEAR(squat.bounds.max.y - squat.bounds.min.y, 1.0f, 1e-4f);
  // Zero radius is a plain box.
  EXPECT_EQ(MakeRoundedBox(glm::vec3(1.0f), 0.0f).indices.size(), MakeBox().indices.size());
}

TEST(Primitives, BoxFacesShowTheTextureUpright) {
  const MeshData box = MakeBox();
  // On the side faces, the top edge (+y) of each face carries v = 0: the image's top row.
  for (const MeshVertex& v : box.vertices) {
    if (std::abs(v.normal.y) > 0.5f) continue;
    EXPECT_FLOAT_EQ(v.uv.y, v.position.y > 0.0f ? 0.0f : 1.0f);
  }
}

struct StaticMeshCase {
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<std::uint32_t> indices;
  std::vector<glm::vec2> uvs;
  std::string error;  // Part of the expected message; empty for success.
};

TEST(StaticMesh, BuildsFlatMeshesAndNamesFaults) {
  const std::vector<glm::vec3> quad{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
  const std::vector<StaticMeshCase> cases{
      {"two triangles", quad, {0, 3, 2, 0, 2, 1}, {}, ""},
      {"with uvs", quad, {0, 3, 2}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, ""},
      {"count not a multiple of three", quad, {0, 1}, {}, "not a multiple of 3"},
      {"index out of range", quad, {0, 1, 4}, {}, "out of range"},
      {"non-finite position", {{0, 0, 0}, {NAN, 0, 0}, {0, 0, 1}}, {0, 1, 2}, {}, "non-finite"},
      {"uv count differs", quad, {0, 1, 2}, {{0, 0}}, "uvs"},
  };
  for (const StaticMeshCase& c : cases) {
    SCOPED_TRACE(c.name);
    MeshData mesh;
    const RenderStatus status = MakeStaticMesh(c.positions, c.indices, c.uvs, mesh);
    if (c.error.empty()) {
      ASSERT_TRUE(status.IsOk()) << status.error;
      EXPECT_EQ(ValidateMesh(mesh), "");
      EXPECT_EQ(mesh.vertices.size(), c.indices.size());
      // (0,0,0) → (0,0,1) → (1,0,1) turns counter-clockwise seen from +y in a right-handed frame.
      EXPECT_NEAR(mesh.vertices[0].normal.y, 1.0f, 1e-5f);
      if (!c.uvs.empty()) {
        EXPECT_EQ(mesh.vertices[2].uv, c.uvs[2]);
      }
    } else {
      EXPECT_NE(status.error.find(c.error), std::string::npos) << status.error;
      EXPECT_TRUE(mesh.indices.empty());
    }
  }
}

}  // namespace
}  // namespace rb
