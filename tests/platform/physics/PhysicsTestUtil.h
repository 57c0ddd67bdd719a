#pragma once
// Small builders for physics tests: a world with or without gravity, a floor, primitive bodies.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsWorld.h"

namespace rb::physics_test {

inline constexpr float kDt = PhysicsWorld::kDefaultStep;

/// The value of a result that must have succeeded.
template <class T>
T Ok(const PhysicsResult<T>& result) {
  EXPECT_TRUE(result.IsOk()) << result.Status().Message();
  return result.Value();
}

inline void ExpectOk(const PhysicsStatus& status) {
  EXPECT_TRUE(status.IsOk()) << status.Message();
}

inline WorldDef NoGravity() {
  WorldDef def;
  def.gravity = glm::vec3(0.0f);
  return def;
}

/// A static box whose top face is y = top.
inline ColliderId AddFloor(PhysicsWorld& world, float top = 0.0f, PhysicsMaterial material = {}) {
  ColliderDef floor;
  floor.size = glm::vec3(40.0f, 1.0f, 40.0f);
  floor.center = glm::vec3(0.0f, top - 0.5f, 0.0f);
  floor.material = material;
  return Ok(world.CreateCollider(floor));
}

struct Primitive {
  BodyId body;
  ColliderId collider;
};

/// A body with one collider; `body` and `collider` give everything but the link between them.
inline Primitive AddPrimitive(PhysicsWorld& world, BodyDef body, ColliderDef collider) {
  Primitive p;
  p.body = Ok(world.CreateBody(body));
  collider.body = p.body;
  p.collider = Ok(world.CreateCollider(collider));
  return p;
}

inline Primitive AddSphere(PhysicsWorld& world, glm::vec3 position, float radius, float mass,
                           BodyDef body = {}) {
  body.position = position;
  body.mass = mass;
  ColliderDef c;
  c.shape = ColliderShape::Sphere;
  c.radius = radius;
  return AddPrimitive(world, body, c);
}

inline Primitive AddBox(PhysicsWorld& world, glm::vec3 position, glm::vec3 size, float mass,
                        BodyDef body = {}) {
  body.position = position;
  body.mass = mass;
  ColliderDef c;
  c.size = size;
  return AddPrimitive(world, body, c);
}

inline void StepFor(PhysicsWorld& world, int steps) {
  for (int i = 0; i < steps; ++i) ExpectOk(world.Step());
}

}  // namespace rb::physics_test
