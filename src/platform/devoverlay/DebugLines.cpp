/*
 * Turns the current physics state and the navigation mesh into coloured world-space segments.
 * Collect asks the engine for each service, skips what is absent or switched off, and appends to
 * one list; colliders go through OutlineCollider, which builds round shapes from Ring. Nothing is
 * kept between calls, so each call gathers the data anew.
 */
#include "platform/devoverlay/DebugLines.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsDebugData.h"
#include "platform/physics/PhysicsSystem.h"

namespace rb {
namespace {

constexpr glm::vec4 kStatic{0.55f, 0.75f, 1.0f, 0.9f};
constexpr glm::vec4 kBody{0.3f, 1.0f, 0.45f, 0.95f};
constexpr glm::vec4 kSleeping{0.6f, 0.65f, 0.6f, 0.8f};
constexpr glm::vec4 kTrigger{1.0f, 0.8f, 0.2f, 0.9f};
constexpr glm::vec4 kContact{1.0f, 0.25f, 0.25f, 1.0f};
constexpr glm::vec4 kJoint{1.0f, 0.4f, 1.0f, 1.0f};
constexpr glm::vec4 kNav{0.2f, 0.9f, 0.9f, 0.6f};

constexpr int kRingSegments = 20;

// u and v must be perpendicular unit vectors, or the ring is distorted. Each of the 20 steps turns
// 18 degrees: step 5 lies at centre + v * radius, and step 20 comes back to the start and closes
// the ring.
void Ring(std::vector<DebugLine>& out, glm::vec3 centre, glm::vec3 u, glm::vec3 v, float radius, glm::vec4 color) {
  glm::vec3 previous = centre + u * radius;
  for (int i = 1; i <= kRingSegments; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kRingSegments;
    const glm::vec3 p = centre + (u * std::cos(a) + v * std::sin(a)) * radius;
    out.push_back({previous, p, color});
    previous = p;
  }
}

glm::vec3 AxisVector(Axis a) { return a == Axis::X ? glm::vec3(1, 0, 0) : a == Axis::Y ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1); }

void OutlineCollider(std::vector<DebugLine>& out, const DebugCollider& c, int& meshBudget) {
  // A trigger keeps its own colour whether or not it has a body; the sleeping state matters only
  // for colliders with one.
  const glm::vec4 color = c.isTrigger ? kTrigger : !c.hasBody ? kStatic : c.sleeping ? kSleeping : kBody;
  const glm::mat3 r = glm::mat3_cast(c.rotation);
  switch (c.shape) {
    case ColliderShape::Box: {
      const glm::vec3 h = c.size * 0.5f;
      glm::vec3 corner[8];
      for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the sign along x, y and z: corner 5 is (+x, -y, +z).
        corner[i] = c.position + r * glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
      }
      for (int i = 0; i < 8; ++i) {
        for (int bit : {1, 2, 4}) {
          // An edge joins two corners that differ in one bit and is drawn from the one with that
          // bit clear, so the 12 edges appear once each.
          if (!(i & bit)) out.push_back({corner[i], corner[i | bit], color});
        }
      }
      return;
    }
    case ColliderShape::Sphere:
      Ring(out, c.position, r[0], r[1], c.radius, color);
      Ring(out, c.position, r[1], r[2], c.radius, color);
      Ring(out, c.position, r[0], r[2], c.radius, color);
      return;
    case ColliderShape::Capsule: {
      const glm::vec3 axis = r * AxisVector(c.axis);
      const glm::vec3 u = r * AxisVector(c.axis == Axis::X ? Axis::Y : Axis::X);
      const glm::vec3 v = glm::cross(axis, u);
      // The height includes both caps: height 2 and radius 0.5 put the rings 0.5 from the centre.
      // A capsule shorter than its diameter gets 0, so both rings coincide.
      const float half = std::max(0.0f, c.height * 0.5f - c.radius);
      const glm::vec3 top = c.position + axis * half;
      const glm::vec3 bottom = c.position - axis * half;
      Ring(out, top, u, v, c.radius, color);
      Ring(out, bottom, u, v, c.radius, color);
      for (const glm::vec3 side : {u, -u, v, -v}) out.push_back({top + side * c.radius, bottom + side * c.radius, color});
      return;
    }
    case ColliderShape::Mesh:
      // The budget is a reference shared by the mesh colliders of one Collect call, so a large
      // mesh can leave none for later ones. Testing i + 2 keeps an incomplete last triangle from
      // being read.
      for (std::size_t i = 0; i + 2 < c.meshIndices.size() && meshBudget > 0; i += 3, meshBudget -= 3) {
        const glm::vec3 a = c.position + r * c.meshVertices[c.meshIndices[i]];
        const glm::vec3 b = c.position + r * c.meshVertices[c.meshIndices[i + 1]];
        const glm::vec3 d = c.position + r * c.meshVertices[c.meshIndices[i + 2]];
        out.push_back({a, b, color});
        out.push_back({b, d, color});
        out.push_back({d, a, color});
      }
      return;
  }
}

}  // namespace

std::vector<DebugLine> DebugLines::Collect(Engine& engine, const DebugDrawOptions& options) {
  std::vector<DebugLine> out;
  if (PhysicsSystem* physics = engine.Service<PhysicsSystem>()) {
    PhysicsDebugData data;
    physics->CollectDebugData(data);
    int budget = options.meshEdgeLimit;
    if (options.colliders) {
      for (const DebugCollider& c : data.colliders) OutlineCollider(out, c, budget);
    }
    if (options.contacts) {
      for (const DebugContact& c : data.contacts) {
        out.push_back({c.point, c.point + c.normal * 0.3f, kContact});
        out.push_back({c.point - glm::vec3(0.05f, 0, 0), c.point + glm::vec3(0.05f, 0, 0), kContact});
        out.push_back({c.point - glm::vec3(0, 0, 0.05f), c.point + glm::vec3(0, 0, 0.05f), kContact});
      }
    }
    if (options.joints) {
      for (const DebugJoint& j : data.joints) {
        out.push_back({j.anchor, j.connectedAnchor, kJoint});
        // Columns 0 and 1 are the joint frame's x and y axes, drawn red and green.
        const glm::mat3 f = glm::mat3_cast(j.frame);
        out.push_back({j.anchor, j.anchor + f[0] * 0.15f, glm::vec4(1, 0.3f, 0.3f, 1)});
        out.push_back({j.anchor, j.anchor + f[1] * 0.15f, glm::vec4(0.3f, 1, 0.3f, 1)});
      }
    }
  }
  if (options.navMesh) {
    if (NavigationSystem* nav = engine.Service<NavigationSystem>()) {
      if (NavMesh* mesh = nav->Mesh()) {
        const NavTriangulation t = mesh->Triangulation();
        // The navigation mesh gets the full limit again, whatever the colliders used up.
        int budget = options.meshEdgeLimit;
        const glm::vec3 lift(0.0f, 0.03f, 0.0f);  // just above the ground it lies on
        for (std::size_t i = 0; i + 2 < t.indices.size() && budget > 0; i += 3, budget -= 3) {
          const glm::vec3 a = t.vertices[t.indices[i]] + lift;
          const glm::vec3 b = t.vertices[t.indices[i + 1]] + lift;
          const glm::vec3 c = t.vertices[t.indices[i + 2]] + lift;
          out.push_back({a, b, kNav});
          out.push_back({b, c, kNav});
          out.push_back({c, a, kNav});
        }
      }
    }
  }
  return out;
}

}  // namespace rb
