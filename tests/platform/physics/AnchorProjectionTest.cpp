// The position pass after the step: anchors a hard blow pulled apart meet again at once.
#include <algorithm>
#include <functional>
#include <vector>

#include "../../../bench/physics_ragdoll_rig.h"
#include "PhysicsTestUtil.h"

namespace rb {
namespace {

using namespace physics_test;

// A scene builds its joints, then gives its bodies a blow; the widest anchor gap of the second
// after it is what the pass must narrow.
struct Scene {
  const char* name;
  std::function<std::vector<JointId>(PhysicsWorld&)> build;  // returns the joints to watch
};

std::vector<JointId> ShovedRagdolls(PhysicsWorld& world) {
  ragdoll_rig::BuildFloor(world, 20.0f);
  std::vector<JointId> joints;
  std::vector<ragdoll_rig::Ragdoll> rigs;
  for (int i = 0; i < 4; ++i) {
    rigs.push_back(ragdoll_rig::Build(world, glm::vec3(2.0f * static_cast<float>(i), 0.0f, 0.0f)));
    joints.insert(joints.end(), rigs.back().joints.begin(), rigs.back().joints.end());
  }
  StepFor(world, 50);
  for (const ragdoll_rig::Ragdoll& r : rigs) {
    ExpectOk(world.AddForce(r.bodies[ragdoll_rig::kUpperBody], glm::vec3(4.0f, 0.0f, 2.0f), ForceMode::VelocityChange));
  }
  return joints;
}

// A light limb hung from a fixed point in the world and flung round it.
std::vector<JointId> FlungLimbOnAPivot(PhysicsWorld& world) {
  ColliderDef capsule;
  capsule.shape = ColliderShape::Capsule;
  capsule.radius = 0.05f;
  capsule.height = 0.4f;
  BodyDef def;
  def.position = glm::vec3(0.0f, 1.8f, 0.0f);
  def.mass = 0.5f;
  def.canSleep = false;
  const BodyId limb = AddPrimitive(world, def, capsule).body;
  JointDef joint;
  joint.body = limb;
  joint.anchor = glm::vec3(0.0f, 0.2f, 0.0f);
  joint.slerpDrive = JointDrive{50.0f, 1.0f};
  const JointId id = Ok(world.CreateJoint(joint));
  StepFor(world, 10);
  ExpectOk(world.AddForce(limb, glm::vec3(30.0f, 0.0f, 10.0f), ForceMode::VelocityChange));
  return {id};
}

float WidestGapAfterTheBlow(const Scene& scene, int passes) {
  WorldDef def;
  def.jointSolverIterations = 10;
  def.jointPositionPasses = passes;
  PhysicsWorld world(def);
  const std::vector<JointId> joints = scene.build(world);
  float widest = 0.0f;
  for (int step = 0; step < 50; ++step) {
    EXPECT_TRUE(world.Step().IsOk());
    for (const JointId joint : joints) {
      widest = std::max(widest, glm::distance(world.AnchorPosition(joint), world.ConnectedAnchorPosition(joint)));
    }
  }
  EXPECT_TRUE(world.BodyResetEvents().empty());
  return widest;
}

TEST(AnchorProjection, NarrowsTheGapsABlowOpens) {
  const Scene scenes[] = {{"shoved ragdolls", ShovedRagdolls}, {"limb flung on a world pivot", FlungLimbOnAPivot}};
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.name);
    const float without = WidestGapAfterTheBlow(scene, 0);
    const float with = WidestGapAfterTheBlow(scene, 1);
    RecordProperty(std::string(scene.name) + ": widest gap mm without / with", std::to_string(without * 1000.0f) + " / " + std::to_string(with * 1000.0f));
    EXPECT_GT(without, 0.004f) << "the blow must open the joints for the pass to have work";
    EXPECT_LT(with, 0.6f * without);
  }
}

}  // namespace
}  // namespace rb
