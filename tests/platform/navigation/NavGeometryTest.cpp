/*
 * Checks the triangle soup that NavGeometry collects as input for a mesh build. Both tests append
 * to geometry that already holds a triangle, because the indices of each addition must be shifted
 * past the vertices already there. The box test judges orientation and shape by geometry and does
 * not rely on a fixed vertex order.
 */
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "platform/navigation/NavGeometry.h"

namespace rb {
namespace {

TEST(NavGeometry, BoxFacesPointOutOfTheBox) {
  const glm::vec3 centre(2, 3, -1);
  const glm::quat turns[] = {glm::quat(1, 0, 0, 0), glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3)))};
  const glm::vec3 halves[] = {{1, 0.5f, 2}, {-1, 0.5f, 2}};  // a negative extent mirrors the corners
  for (const glm::quat& q : turns) {
    for (const glm::vec3& half : halves) {
      NavGeometry g;
      g.AppendTriangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1});  // existing content is kept and offset past
      g.AppendBox(centre, half, q);
      ASSERT_EQ(g.vertices.size(), 3u + 8u);
      ASSERT_EQ(g.indices.size(), 3u + 36u);
      EXPECT_EQ(g.TriangleCount(), 13u);
      glm::vec3 normalSum(0.0f);
      for (size_t i = 3; i < g.indices.size(); i += 3) {
        ASSERT_GE(g.indices[i], 3u);
        const glm::vec3 a = g.vertices[g.indices[i]];
        const glm::vec3 b = g.vertices[g.indices[i + 1]];
        const glm::vec3 c = g.vertices[g.indices[i + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        // The cross product gives the face normal, which must point away from the box centre.
        // Mirroring by a negative extent reverses the winding, so AppendBox has to make up for it.
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f - centre), 0.0f);
        normalSum += n;
      }
      // Each normal is as long as twice its triangle's area, so over a closed box opposite faces
      // cancel. A missing or doubled triangle would leave a remainder.
      EXPECT_LT(glm::length(normalSum), 1e-3f);  // a closed surface
      for (size_t i = 3; i < g.vertices.size(); ++i) {
        // Turning the corner back into box space leaves ± the half extent on each axis, whatever
        // the rotation.
        const glm::vec3 local = glm::inverse(q) * (g.vertices[i] - centre);
        EXPECT_NEAR(std::fabs(local.x), std::fabs(half.x), 1e-4f);
        EXPECT_NEAR(std::fabs(local.y), std::fabs(half.y), 1e-4f);
        EXPECT_NEAR(std::fabs(local.z), std::fabs(half.z), 1e-4f);
      }
    }
  }
}

TEST(NavGeometry, MeshIsTransformedAndReindexed) {
  NavGeometry g;
  g.AppendTriangle({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
  const glm::vec3 verts[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
  const uint32_t idx[] = {0, 2, 1, 1, 2, 3};
  const glm::mat4 m = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(10, 2, 0)), glm::vec3(2.0f));
  g.AppendMesh(verts, idx, m);
  ASSERT_EQ(g.vertices.size(), 7u);
  // The scale applies before the translation: (1, 0, 1) becomes (2, 0, 2), then (12, 2, 2).
  EXPECT_EQ(g.vertices[6], glm::vec3(12, 2, 2));
  EXPECT_EQ(std::vector<uint32_t>(g.indices.begin() + 3, g.indices.end()), (std::vector<uint32_t>{3, 5, 4, 4, 5, 6}));
}

}  // namespace
}  // namespace rb
