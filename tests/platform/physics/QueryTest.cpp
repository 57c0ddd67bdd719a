// Line casts, sphere overlaps, bounds and the debug snapshot.
#include <algorithm>
#include <bit>
#include <optional>
#include <vector>

#include "PhysicsTestUtil.h"

namespace rb {
namespace {

using namespace physics_test;

// Floor (layer 0, top at y = 0), a trigger slab at y = 2.5 and a crate on layer 3 whose top
// is y = 1.5, all under a line from y = 5 straight down.
struct Stack {
  PhysicsWorld world;
  ColliderId floor;
  ColliderId trigger;
  Primitive crate;
};

// Fills the stack in place. The tests built on it query without stepping the world, so new
// colliders and changed layers have to be visible to queries at once.
void Build(Stack& s) {
  s.floor = AddFloor(s.world);
  ColliderDef slab;
  // The slab spans y = 2.4 to 2.6, clear of the crate's top at 1.5.
  slab.size = glm::vec3(4.0f, 0.2f, 4.0f);
  slab.center = glm::vec3(0.0f, 2.5f, 0.0f);
  slab.isTrigger = true;
  s.trigger = Ok(s.world.CreateCollider(slab));
  BodyDef def;
  def.isKinematic = true;
  def.userData = 31;
  s.crate = AddBox(s.world, glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(1.0f), 1.0f, def);
  ExpectOk(s.world.SetLayer(s.crate.collider, 3));
  ExpectOk(s.world.SetUserData(s.crate.collider, 32));
}

TEST(Queries, LineCastTakesTheFirstSolidColliderOnAMaskedLayer) {
  struct Case {
    const char* name;
    // Bit n of the mask admits layer n, so 1u << 0 sees the floor and the slab but not the crate
    // on layer 3.
    uint32_t mask;
    bool hits;
    float y;
    bool crate;
  };
  const Case cases[] = {
      {"every layer: the crate, not the trigger above it", kAllLayers, true, 1.5f, true},
      {"default layer only: past the crate to the floor", 1u << 0, true, 0.0f, false},
      {"a layer nothing is on", 1u << 5, false, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stack s;
    Build(s);
    // The line is off centre but still within the crate's half width of 0.5. From y = 5 it meets
    // the crate after 3.5 m, or the floor after 5 m.
    const std::optional<LineHit> hit = s.world.LineCast({0.2f, 5, 0.1f}, {0.2f, -5, 0.1f}, c.mask);
    ASSERT_EQ(hit.has_value(), c.hits);
    if (!c.hits) continue;
    EXPECT_NEAR(hit->point.y, c.y, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit->distance, 5.0f - c.y, 1e-3f);
    EXPECT_EQ(hit->collider, c.crate ? s.crate.collider : s.floor);
    // The floor has no body, so a hit on it carries an unset body id and zero user data.
    EXPECT_EQ(hit->body, c.crate ? s.crate.body : BodyId{});
    EXPECT_EQ(hit->bodyUserData, c.crate ? 31u : 0u);
    EXPECT_EQ(hit->colliderUserData, c.crate ? 32u : 0u);
  }
}

TEST(Queries, LineCastSeesWhereABodyWasJustMoved) {
  Stack s;
  Build(s);
  // No step follows the move, so the cast must use the new position. At x = 10 the line is outside
  // the slab, which ends at x = 2, but above the floor, which would be hit if the crate were
  // missed.
  ExpectOk(s.world.SetPosition(s.crate.body, glm::vec3(10.0f, 1.0f, 0.0f)));
  const std::optional<LineHit> hit = s.world.LineCast({10, 5, 0}, {10, -5, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, s.crate.collider);
  EXPECT_FALSE(s.world.LineCast({10, 5, 0}, {10, 5.5f, 0}).has_value());
}

// Line casts test each object's box themselves, so a cast must still find the nearest box in any
// direction, ignore boxes behind it or beyond its end, and see past a near box it misses.
TEST(Queries, LineCastFindsTheNearestBoxInEveryDirectionAndNoneBeyondItsEnd) {
  PhysicsWorld world;
  BodyDef def;
  def.isKinematic = true;
  const glm::vec3 places[] = {{3, 0, 0}, {6, 0, 0}, {-3, 0, 0}, {0, 3, 0}, {0, -3, 0},
                              {0, 0, 3}, {0, 0, -3}, {2, 2, 0}, {-2, -2, -2}, {0.8f, 0, 4}};
  std::vector<Primitive> boxes;
  for (const glm::vec3& p : places) boxes.push_back(AddBox(world, p, glm::vec3(1.0f), 1.0f, def));
  struct Case {
    const char* name;
    glm::vec3 from, to;
    int box;  // index into places, or -1 for no hit
    float distance;
  };
  const Case cases[] = {
      {"+x: the near box, not the one behind it", {0, 0, 0}, {10, 0, 0}, 0, 2.5f},
      {"-x", {0, 0, 0}, {-10, 0, 0}, 2, 2.5f},
      {"+y", {0, 0, 0}, {0, 10, 0}, 3, 2.5f},
      {"-y", {0, 0, 0}, {0, -10, 0}, 4, 2.5f},
      {"+z", {0, 0, 0}, {0, 0, 10}, 5, 2.5f},
      {"-z", {0, 0, 0}, {0, 0, -10}, 6, 2.5f},
      {"diagonal in a plane", {0, 0, 0}, {10, 10, 0}, 7, 1.5f * std::sqrt(2.0f)},
      {"diagonal in space", {0, 0, 0}, {-10, -10, -10}, 8, 1.5f * std::sqrt(3.0f)},
      {"ends short of the box", {0, 0, 0}, {2.4f, 0, 0}, -1, 0},
      {"starts past the near box", {4, 0, 0}, {10, 0, 0}, 1, 1.5f},
      {"between boxes, towards none", {0, 0, 0}, {-10, 10, 0}, -1, 0},
      {"the far box past a near miss", {0.6f, 0, 0}, {0.6f, 0, 10}, 9, 3.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<LineHit> hit = world.LineCast(c.from, c.to);
    ASSERT_EQ(hit.has_value(), c.box >= 0);
    if (c.box < 0) continue;
    EXPECT_EQ(hit->body, boxes[c.box].body);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
  }
}

// The distance along from→to to the first face of an axis-aligned box, if the segment meets it.
std::optional<float> SlabEntry(glm::vec3 from, glm::vec3 to, glm::vec3 lo, glm::vec3 hi) {
  const glm::vec3 d = to - from;
  float t0 = 0.0f, t1 = 1.0f;
  for (int a = 0; a < 3; ++a) {
    if (d[a] == 0.0f) {
      if (from[a] < lo[a] || from[a] > hi[a]) return std::nullopt;
      continue;
    }
    float ta = (lo[a] - from[a]) / d[a], tb = (hi[a] - from[a]) / d[a];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  if (t0 > t1) return std::nullopt;
  return t0 * glm::length(d);
}

// Casts go through a grid of the boxes: a crowd spread over many cells, casts long and short, in
// any direction, starting outside every box's reach, straight down and along cell edges, must find
// the same nearest box as testing every box, also right after boxes were moved or removed.
TEST(Queries, LineCastsInACrowdFindTheNearestBoxAsTestingEveryBoxWould) {
  PhysicsWorld world;
  BodyDef def;
  def.isKinematic = true;
  uint32_t state = 12345u;
  auto random = [&](float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  struct Box {
    Primitive p;
    glm::vec3 center, size;
    bool alive = true;
  };
  std::vector<Box> boxes;
  for (int i = 0; i < 300; ++i) {
    const glm::vec3 size(random(0.1f, 3.0f), random(0.1f, 2.0f), random(0.1f, 3.0f));
    const glm::vec3 center(random(-40.0f, 40.0f), random(0.0f, 3.0f), random(-40.0f, 40.0f));
    boxes.push_back(Box{AddBox(world, center, size, 1.0f, def), center, size});
  }
  // A long wall over many cells, tried by every cast.
  boxes.push_back(Box{AddBox(world, {0, 1, 10}, {70, 2, 0.5f}, 1.0f, def), {0, 1, 10}, {70, 2, 0.5f}});
  auto check = [&](const char* phase) {
    SCOPED_TRACE(phase);
    std::vector<std::pair<glm::vec3, glm::vec3>> casts;
    for (int i = 0; i < 400; ++i) {
      const glm::vec3 from(random(-60, 60), random(-1, 5), random(-60, 60));
      const float reach = i % 4 == 0 ? 100.0f : 6.0f;
      casts.push_back({from, from + glm::vec3(random(-reach, reach), random(-2, 2), random(-reach, reach))});
    }
    casts.push_back({{1, 10, 1}, {1, -10, 1}});        // straight down
    casts.push_back({{0, 1.5f, -50}, {0, 1.5f, 50}});  // along cell edges
    casts.push_back({{-80, 1, -80}, {80, 1, 80}});     // from outside to outside, corner to corner
    int hits = 0;
    for (const auto& [from, to] : casts) {
      std::optional<float> nearest;
      for (const Box& b : boxes) {
        if (!b.alive) continue;
        const std::optional<float> t = SlabEntry(from, to, b.center - b.size * 0.5f, b.center + b.size * 0.5f);
        // Casts that start inside a box are left out: the box test and the shape test differ there.
        if (t && *t > 1e-3f && (!nearest || *t < *nearest)) nearest = t;
        if (t && *t <= 1e-3f) nearest = -1.0f;
      }
      if (nearest && *nearest < 0) continue;
      const std::optional<LineHit> hit = world.LineCast(from, to);
      ASSERT_EQ(hit.has_value(), nearest.has_value()) << from.x << "," << from.z << " to " << to.x << "," << to.z;
      if (!hit) continue;
      ++hits;
      // Bullet's convex cast finds a grazing hit on a box's rim up to a few centimetres early.
      EXPECT_NEAR(hit->distance, *nearest, 0.05f);
    }
    EXPECT_GT(hits, 20);
  };
  check("as built");
  for (size_t i = 0; i < boxes.size(); i += 3) {
    boxes[i].center += glm::vec3(random(-8, 8), 0, random(-8, 8));
    ExpectOk(world.SetPosition(boxes[i].p.body, boxes[i].center));
  }
  check("a third moved");
  for (size_t i = 1; i < boxes.size(); i += 4) {
    boxes[i].alive = false;
    ExpectOk(world.RemoveBody(boxes[i].p.body));
    ExpectOk(world.RemoveCollider(boxes[i].p.collider));
  }
  check("a quarter removed");
}

TEST(Queries, OverlapSphereListsTouchingCollidersOnceEach) {
  struct Case {
    const char* name;
    glm::vec3 center;
    float radius;
    uint32_t mask;
    bool triggers;
    int expected;  // bit 0 floor, 1 trigger, 2 crate
  };
  // The heights are chosen around the crate's top at 1.5 and the slab's underside at 2.4. A 0.5
  // sphere at 1.8 spans 1.3 to 2.3 and touches only the crate; at 1.95 it spans 1.45 to 2.45 and
  // touches both.
  const Case cases[] = {
      {"around the crate's top", {0, 1.8f, 0}, 0.5f, kAllLayers, false, 0b100},
      {"reaching the trigger too", {0, 1.95f, 0}, 0.5f, kAllLayers, true, 0b110},
      {"triggers left out", {0, 1.95f, 0}, 0.5f, kAllLayers, false, 0b100},
      {"crate's layer masked out", {0, 1.8f, 0}, 0.5f, 1u << 0, false, 0},
      {"big enough for all", {0, 1.0f, 0}, 2.0f, kAllLayers, true, 0b111},
      {"in the air", {5, 1.0f, 5}, 0.5f, kAllLayers, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stack s;
    Build(s);
    const std::vector<ColliderId> found = s.world.OverlapSphere(c.center, c.radius, c.mask, c.triggers);
    int bits = 0;
    for (const ColliderId id : found) {
      // An id that is none of the three sets bit 8, which no case expects, so it fails the
      // comparison.
      bits |= id == s.floor ? 1 : id == s.trigger ? 2 : id == s.crate.collider ? 4 : 8;
    }
    EXPECT_EQ(bits, c.expected);
    // The bits hide duplicates, so the count is checked too: 0b110 allows exactly two entries.
    EXPECT_EQ(found.size(), static_cast<size_t>(std::popcount(static_cast<unsigned>(c.expected))));
  }
}

TEST(Queries, BoundsFollowTheBodyAndItsRotation) {
  PhysicsWorld world(NoGravity());
  BodyDef def;
  def.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
  def.position = glm::vec3(3.0f, 0.0f, 0.0f);
  // AddBox overwrites the position in the definition with its argument, so the same position is
  // passed again; the rotation comes through unchanged.
  const Primitive p = AddBox(world, def.position, glm::vec3(2.0f, 1.0f, 1.0f), 1.0f, def);
  const Aabb box = world.Bounds(p.collider);
  // Turned a quarter about z, the 2 m side now stands along y.
  EXPECT_NEAR(box.max.y - box.min.y, 2.0f, 0.05f);
  EXPECT_NEAR(box.max.x - box.min.x, 1.0f, 0.05f);
  // The centre is held to a tighter tolerance than the sizes, since padding equal on both sides
  // cancels out in the midpoint.
  EXPECT_NEAR((box.max.x + box.min.x) / 2.0f, 3.0f, 1e-4f);
}

TEST(Queries, DebugDataDescribesCollidersContactsAndJoints) {
  PhysicsWorld world;
  AddFloor(world);
  const Primitive ball = AddSphere(world, glm::vec3(0.0f, 0.5f, 0.0f), 0.5f, 1.0f);
  ColliderDef hidden;
  hidden.enabled = false;
  Ok(world.CreateCollider(hidden));
  BodyDef capsuleBody;
  capsuleBody.position = glm::vec3(3.0f, 2.0f, 0.0f);
  ColliderDef capsule;
  capsule.shape = ColliderShape::Capsule;
  capsule.radius = 0.2f;
  capsule.height = 1.0f;
  capsule.axis = Axis::Z;
  capsule.scale = glm::vec3(2.0f, 1.0f, 3.0f);
  const Primitive limb = AddPrimitive(world, capsuleBody, capsule);
  // With no connected body the joint ties the capsule to the world. It still has to appear in the
  // snapshot.
  const JointId joint = Ok(world.CreateJoint(JointDef{.body = limb.body, .anchor = {0, 0.5f, 0}}));
  ExpectOk(world.Step());

  PhysicsDebugData debug;
  world.CollectDebugData(debug);
  ASSERT_EQ(debug.colliders.size(), 3u);  // the disabled collider is left out
  // Expects an id that is in the snapshot, because the search result is dereferenced directly.
  const auto find = [&](ColliderId id) {
    return *std::find_if(debug.colliders.begin(), debug.colliders.end(),
                         [&](const DebugCollider& d) { return d.id == id; });
  };
  const DebugCollider b = find(ball.collider);
  EXPECT_EQ(b.shape, ColliderShape::Sphere);
  EXPECT_TRUE(b.hasBody);
  EXPECT_NEAR(b.radius, 0.5f, 1e-6f);
  EXPECT_NEAR(b.position.y, world.Position(ball.body).y, 1e-6f);
  const DebugCollider c = find(limb.collider);
  // The capsule lies along z, so its height is 1 · 3 = 3 and its radius 0.2 · max(2, 1) = 0.4.
  EXPECT_NEAR(c.height, 3.0f, 1e-5f);  // scaled along its own axis
  EXPECT_NEAR(c.radius, 0.4f, 1e-5f);  // by the larger of the other two
  EXPECT_EQ(c.axis, Axis::Z);
  // Only the ball touches the floor, as the capsule hangs near y = 2, so the first contact must be
  // at the floor's top.
  ASSERT_FALSE(debug.contacts.empty());
  EXPECT_NEAR(debug.contacts[0].point.y, 0.0f, 0.02f);
  ASSERT_EQ(debug.joints.size(), 1u);
  EXPECT_EQ(debug.joints[0].id, joint);
  EXPECT_NEAR(debug.joints[0].anchor.y, world.Position(limb.body).y + 0.5f, 1e-4f);
}

}  // namespace
}  // namespace rb
