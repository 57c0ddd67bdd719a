// Bad input is refused with a reason and leaves the world as it was; removed handles stay
// dead; a body whose state overflows is put back and reported.
#include <functional>
#include <limits>

#include "PhysicsTestUtil.h"

namespace rb {
namespace {

using namespace physics_test;

// A NaN compares false with everything, itself included, so a range check written as "value < 0"
// lets it through; the cases below therefore pass it separately from negative numbers.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Each row makes one bad call on a fresh world, then takes one good step. The step matters: a
// force or a target pose that had been taken in despite the refusal would only show in the motion
// that follows.
TEST(PhysicsValidation, RefusedInputLeavesTheBodyUnchanged) {
  struct Case {
    const char* name;
    // Both handles go to every call so that body, joint and world-wide setters fit one table; a
    // row leaves the ones it does not use unnamed.
    std::function<PhysicsStatus(PhysicsWorld&, BodyId, JointId)> call;
    PhysicsError expected;
  };
  // A NaN or infinite argument expects NonFinite, and a finite one out of range expects
  // InvalidValue. SetBreakForce is the exception: its NaN expects InvalidValue. Axis 3 and layer
  // 32 are each tried as an index just past the accepted ones.
  const Case cases[] = {
      {"SetPosition NaN", [](PhysicsWorld& w, BodyId b, JointId) { return w.SetPosition(b, {kNaN, 0, 0}); },
       PhysicsError::NonFinite},
      {"MovePosition inf", [](PhysicsWorld& w, BodyId b, JointId) { return w.MovePosition(b, {0, kInf, 0}); },
       PhysicsError::NonFinite},
      {"SetRotation zero", [](PhysicsWorld& w, BodyId b, JointId) { return w.SetRotation(b, glm::quat(0, 0, 0, 0)); },
       PhysicsError::InvalidValue},
      {"SetVelocity NaN", [](PhysicsWorld& w, BodyId b, JointId) { return w.SetVelocity(b, {0, 0, kNaN}); },
       PhysicsError::NonFinite},
      {"AddForce inf", [](PhysicsWorld& w, BodyId b, JointId) { return w.AddForce(b, {kInf, 0, 0}); },
       PhysicsError::NonFinite},
      {"AddExplosionForce negative radius",
       [](PhysicsWorld& w, BodyId b, JointId) { return w.AddExplosionForce(b, 10, {0, 0, 0}, -1); },
       PhysicsError::InvalidValue},
      {"SetMass negative", [](PhysicsWorld& w, BodyId b, JointId) { return w.SetMass(b, -1.0f); },
       PhysicsError::InvalidValue},
      {"SetMass NaN", [](PhysicsWorld& w, BodyId b, JointId) { return w.SetMass(b, kNaN); },
       PhysicsError::NonFinite},
      {"SetDrag negative", [](PhysicsWorld& w, BodyId b, JointId) { return w.SetDrag(b, -0.5f); },
       PhysicsError::InvalidValue},
      {"SetTargetRotation NaN",
       [](PhysicsWorld& w, BodyId, JointId j) { return w.SetTargetRotation(j, glm::quat(kNaN, 0, 0, 0)); },
       PhysicsError::NonFinite},
      {"SetSlerpDrive negative spring",
       [](PhysicsWorld& w, BodyId, JointId j) { return w.SetSlerpDrive(j, JointDrive{-1.0f}); },
       PhysicsError::InvalidValue},
      {"SetLinearDrive axis 3",
       [](PhysicsWorld& w, BodyId, JointId j) { return w.SetLinearDrive(j, 3, JointDrive{}); },
       PhysicsError::InvalidValue},
      {"SetBreakForce NaN", [](PhysicsWorld& w, BodyId, JointId j) { return w.SetBreakForce(j, kNaN); },
       PhysicsError::InvalidValue},
      {"SetLayerCollision 32", [](PhysicsWorld& w, BodyId, JointId) { return w.SetLayerCollision(0, 32, false); },
       PhysicsError::InvalidValue},
      {"Step NaN", [](PhysicsWorld& w, BodyId, JointId) { return w.Step(kNaN); }, PhysicsError::NonFinite},
      {"Step 0", [](PhysicsWorld& w, BodyId, JointId) { return w.Step(0.0f); }, PhysicsError::InvalidValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without gravity the body's only motion is its starting velocity, which gives the expected
    // position below a simple closed form.
    PhysicsWorld world(NoGravity());
    BodyDef def;
    def.velocity = glm::vec3(1.0f, 0.0f, 0.0f);
    const Primitive p = AddSphere(world, glm::vec3(1, 2, 3), 0.5f, 2.0f, def);
    JointDef jd;
    jd.body = p.body;
    // The joint is there for the rows that need a JointId. With its three linear axes free it does
    // not hold the body back, so the drift checked below is the same in all rows.
    jd.linearMotion = {JointMotion::Free, JointMotion::Free, JointMotion::Free};
    const JointId joint = Ok(world.CreateJoint(jd));
    const PhysicsStatus status = c.call(world, p.body, joint);
    EXPECT_EQ(status.Error(), c.expected);
    EXPECT_FALSE(status.Message().empty());
    ExpectOk(world.Step());
    // The body must have drifted for exactly one step, to x = 1 + kDt with y and z still 2 and 3.
    // In the two Step rows this also proves that the refused call did not advance time, as that
    // would add to the drift.
    EXPECT_NEAR(glm::distance(world.Position(p.body), glm::vec3(1, 2, 3) + def.velocity * kDt), 0.0f, 1e-5f);
    // Mass and rotation are compared exactly, since nothing in the step should have recomputed
    // them into a nearby value.
    EXPECT_EQ(world.Mass(p.body), 2.0f);
    EXPECT_EQ(world.Rotation(p.body), glm::quat(1, 0, 0, 0));
  }
}

// Every definition here has a single fault, so the error code can be pinned to it. The one valid
// body is needed because a collider or joint aimed at a missing body could be refused for that
// instead.
TEST(PhysicsValidation, RefusedDefinitionsCreateNothing) {
  PhysicsWorld world;
  BodyDef nanBody;
  nanBody.position.y = kNaN;
  EXPECT_EQ(world.CreateBody(nanBody).Status().Error(), PhysicsError::NonFinite);
  // Zero mass is an error, not a way to ask for an immovable body.
  BodyDef massless;
  massless.mass = 0.0f;
  EXPECT_EQ(world.CreateBody(massless).Status().Error(), PhysicsError::InvalidValue);

  const BodyId body = Ok(world.CreateBody(BodyDef{}));
  ColliderDef sphere;
  sphere.shape = ColliderShape::Sphere;
  sphere.radius = kNaN;
  EXPECT_EQ(world.CreateCollider(sphere).Status().Error(), PhysicsError::NonFinite);
  ColliderDef highLayer;
  highLayer.layer = 40;
  EXPECT_EQ(world.CreateCollider(highLayer).Status().Error(), PhysicsError::InvalidValue);
  // The triangle itself is sound, with an area of one half, so the refusal can only come from
  // attaching a mesh to this body. That is why the code is Unsupported and not DegenerateMesh.
  ColliderDef meshOnDynamic;
  meshOnDynamic.shape = ColliderShape::Mesh;
  meshOnDynamic.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  meshOnDynamic.indices = {0, 1, 2};
  meshOnDynamic.body = body;
  EXPECT_EQ(world.CreateCollider(meshOnDynamic).Status().Error(), PhysicsError::Unsupported);

  JointDef self;
  self.body = body;
  self.connectedBody = body;
  EXPECT_EQ(world.CreateJoint(self).Status().Error(), PhysicsError::InvalidValue);
  // Two parallel axes span no plane, so no joint frame can be built from them.
  JointDef parallel;
  parallel.body = body;
  parallel.secondaryAxis = parallel.axis;
  EXPECT_EQ(world.CreateJoint(parallel).Status().Error(), PhysicsError::InvalidValue);
  // Only the Y axis is limited, so its range from -120 to 120 degrees is what gets refused.
  JointDef wideY;
  wideY.body = body;
  wideY.angularMotion[1] = JointMotion::Limited;
  wideY.angularLowerLimit.y = -120.0f;
  wideY.angularUpperLimit.y = 120.0f;
  EXPECT_EQ(world.CreateJoint(wideY).Status().Error(), PhysicsError::InvalidValue);

  // The debug data lists what the world really holds, so a collider or joint that was created
  // before its definition was refused would turn up here.
  PhysicsDebugData debug;
  world.CollectDebugData(debug);
  EXPECT_TRUE(debug.colliders.empty());
  EXPECT_TRUE(debug.joints.empty());
}

TEST(PhysicsValidation, AFullWorldRefusesMoreUntilSomethingIsRemoved) {
  // The broad phase has a fixed number of handles; one object past them must be refused, not
  // written over its sentinel. Colliders of a body count too, though they share its handle.
  WorldDef def;
  // The six places go to the first body, its collider and the four loose boxes. Removing the body
  // frees one, because its collider stays; the second body takes that one, and its collider is
  // refused again.
  def.maxObjects = 6;
  PhysicsWorld world(def);
  ColliderDef box;
  box.shape = ColliderShape::Box;
  const BodyId first = Ok(world.CreateBody(BodyDef{}));
  box.body = first;
  (void)Ok(world.CreateCollider(box));
  // An unset body handle makes the following boxes belong to no body.
  box.body = BodyId{};
  for (int i = 0; i < 4; ++i) {
    box.center = glm::vec3(2.0f * static_cast<float>(i + 1), 0.0f, 0.0f);
    (void)Ok(world.CreateCollider(box));
  }
  EXPECT_EQ(world.CreateBody(BodyDef{}).Status().Error(), PhysicsError::Unsupported);
  EXPECT_EQ(world.CreateCollider(box).Status().Error(), PhysicsError::Unsupported);
  ExpectOk(world.RemoveBody(first));  // its collider stays behind, static
  BodyDef above;
  above.position.y = 5.0f;
  const BodyId second = Ok(world.CreateBody(above));
  box.body = second;
  EXPECT_EQ(world.CreateCollider(box).Status().Error(), PhysicsError::Unsupported);
  for (int i = 0; i < 10; ++i) ExpectOk(world.Step());
  // Default gravity is on in this world, so ten steps must lower the second body even though it
  // got no collider.
  EXPECT_LT(world.Position(second).y, 5.0f);  // the last body in still falls
}

TEST(PhysicsValidation, DegenerateMeshesAreRefusedWithTheirFault) {
  struct Case {
    const char* name;
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    PhysicsError expected;
    // A piece of text the message must contain, so that two faults sharing one error code can
    // still be told apart.
    const char* mentions;
  };
  // The flat row puts its three points on the x axis, so both triangles have zero area and it ends
  // like the empty mesh, with no triangle left. The NaN row reports NonFinite, which shows that
  // coordinates are judged apart from shape.
  const Case cases[] = {
      {"index count not a multiple of 3", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}, PhysicsError::DegenerateMesh,
       "multiple of 3"},
      {"index past the vertices", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7}, PhysicsError::DegenerateMesh,
       "vertex 7"},
      {"every triangle flat", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 2, 2, 1, 0}, PhysicsError::DegenerateMesh,
       "no triangle"},
      {"no triangles", {}, {}, PhysicsError::DegenerateMesh, "no triangle"},
      {"NaN vertex", {{0, 0, 0}, {kNaN, 0, 0}, {0, 0, 1}}, {0, 1, 2}, PhysicsError::NonFinite, "vertex"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    ColliderDef mesh;
    mesh.shape = ColliderShape::Mesh;
    mesh.vertices = c.vertices;
    mesh.indices = c.indices;
    const PhysicsResult<ColliderId> result = world.CreateCollider(mesh);
    EXPECT_EQ(result.Status().Error(), c.expected);
    EXPECT_NE(result.Status().Message().find(c.mentions), std::string::npos)
        << result.Status().Message();
    // The message also has to name the call that refused the input.
    EXPECT_NE(result.Status().Message().find("CreateCollider"), std::string::npos);
  }
}

TEST(PhysicsValidation, AMeshWithSomeFlatTrianglesStillCarriesBodies) {
  PhysicsWorld world;
  ColliderDef mesh;
  mesh.shape = ColliderShape::Mesh;
  mesh.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}, {20, 0, 0}};
  // Two floor triangles and a flat sliver.
  mesh.indices = {0, 2, 1, 0, 3, 2, 1, 4, 1};
  Ok(world.CreateCollider(mesh));
  const Primitive ball = AddSphere(world, glm::vec3(0, 2, 0), 0.5f, 1.0f);
  StepFor(world, 100);
  // The ball comes down over the origin, right on that shared diagonal, and must rest with its
  // centre one radius above the floor.
  EXPECT_NEAR(world.Position(ball.body).y, 0.5f, 0.02f);
}

TEST(PhysicsValidation, RemovedHandlesStayInvalidWhenTheirSlotIsReused) {
  PhysicsWorld world(NoGravity());
  const Primitive first = AddSphere(world, glm::vec3(0.0f), 0.5f, 1.0f);
  ExpectOk(world.RemoveBody(first.body));
  const BodyId second = Ok(world.CreateBody(BodyDef{}));
  // Equal indices show that an index alone cannot identify a body; the handle has to carry
  // something more that differs between the two.
  EXPECT_EQ(second.index, first.body.index);  // the slot came back...
  EXPECT_FALSE(world.IsValid(first.body));    // ...but not the old handle
  EXPECT_TRUE(world.IsValid(second));
  // A stale handle must be refused here, or the call would push the new body that now lives in the
  // slot.
  EXPECT_EQ(world.SetVelocity(first.body, glm::vec3(1.0f)).Error(), PhysicsError::InvalidHandle);
  // This getter has no status to return, so a dead handle reads as zero mass.
  EXPECT_EQ(world.Mass(first.body), 0.0f);
  // The removed body's collider stayed behind, static, where it was.
  ASSERT_TRUE(world.IsValid(first.collider));
  EXPECT_FALSE(world.ColliderBody(first.collider).IsSet());
  EXPECT_EQ(world.RemoveBody(BodyId{}).Error(), PhysicsError::InvalidHandle);
}

// The test relies on three stages: two overflowing steps in a row form one run, a normal step
// closes it, and a later overflow opens a new one.
TEST(PhysicsValidation, ABodyThatOverflowsIsPutBackAndReportedOncePerRun) {
  PhysicsWorld world(NoGravity());
  BodyDef def;
  def.userData = 77;
  const Primitive p = AddSphere(world, glm::vec3(1, 2, 3), 0.5f, 1.0f, def);
  const Primitive witness = AddSphere(world, glm::vec3(10, 0, 0), 0.5f, 1.0f);
  auto overflow = [&] {
    // Each push is a finite number; together they exceed the float range.
    ExpectOk(world.AddForce(p.body, glm::vec3(3e38f, 0, 0), ForceMode::VelocityChange));
    // The largest float is about 3.4e38, so 3e38 is accepted each time while the sum of 6e38
    // becomes infinite. The calls therefore succeed, and the overflow can only be noticed by the
    // step.
    ExpectOk(world.AddForce(p.body, glm::vec3(3e38f, 0, 0), ForceMode::VelocityChange));
  };
  overflow();
  // The step itself still succeeds; the overflow is reported through the reset events and not
  // through the status.
  ExpectOk(world.Step());
  // This has to be fatal, because the next lines index the first event.
  ASSERT_EQ(world.BodyResetEvents().size(), 1u);
  EXPECT_EQ(world.BodyResetEvents()[0].body, p.body);
  EXPECT_EQ(world.BodyResetEvents()[0].userData, 77u);
  EXPECT_NEAR(glm::distance(world.Position(p.body), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
  // The position returns to its value before the step, but the velocity is cleared, as keeping it
  // would overflow again.
  EXPECT_EQ(world.Velocity(p.body), glm::vec3(0.0f));

  overflow();  // again in the very next step: the same run, not reported again
  ExpectOk(world.Step());
  // The list describes the latest step only, so the event of the first overflow is gone as well.
  EXPECT_TRUE(world.BodyResetEvents().empty());
  ExpectOk(world.Step());  // a clean step ends the run
  overflow();
  ExpectOk(world.Step());
  EXPECT_EQ(world.BodyResetEvents().size(), 1u);

  // The body still simulates normally afterwards, and nothing else was touched.
  ExpectOk(world.SetVelocity(p.body, glm::vec3(0, 1, 0)));
  ExpectOk(world.Step());
  EXPECT_NEAR(world.Position(p.body).y, 2.0f + kDt, 1e-5f);
  // Exact equality is right for the witness: it has no velocity and there is no gravity, so any
  // difference would mean the reset reached another body.
  EXPECT_EQ(world.Position(witness.body), glm::vec3(10, 0, 0));
}

}  // namespace
}  // namespace rb
