// The data ragdoll (assets/templates/engine/ragdoll_test.json) built through the component layer
// stands in its built pose for a minute of simulated time.
#include <cmath>

#include "ComponentTestScene.h"
#include "platform/core/DataLoader.h"
#include "platform/core/World.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/PhysicsProbe.h"

namespace rb::physics_test {
namespace {

using ComponentRagdoll = PhysicsScene;

TEST_F(ComponentRagdoll, DataRagdollStandsForSixtySeconds) {
  RegisterPhysicsComponents();
  DataLoader loader(engine.world(), RB_ASSETS_DIR);
  std::string error;
  GameObject* proto = loader.Template("templates/engine/ragdoll_test", error);
  ASSERT_NE(proto, nullptr) << error;
  Floor();
  GameObject& ragdoll = engine.world().Copy(*proto, Vec3(2, 0, 3), Quat(1, 0, 0, 0));
  EXPECT_EQ(ragdoll.GetComponentsInChildren<Rigidbody>().size(), 14u);
  ASSERT_EQ(ragdoll.GetComponentsInChildren<ConfigurableJoint>().size(), 14u);  // 13 between parts, the hip's to the world
  GameObject* upper = ragdoll.FindChild("UpperBody");
  ASSERT_NE(upper, nullptr);
  const Vec3 start = upper->transform().Position();
  PhysicsProbe* probe = upper->GetComponent<PhysicsProbe>();
  ASSERT_NE(probe, nullptr);

  // The hip's drive stiffens from 500 to 10000 over the last half, as the game does.
  ConfigurableJoint* hipDrive = ragdoll.FindChild("Hip")->GetComponent<ConfigurableJoint>();
  for (int step = 0; step < 3000; ++step) {
    if (step >= 1500) hipDrive->yDrive.spring = 500.0f + (10000.0f - 500.0f) * std::min(1.0f, (step - 1500) / 500.0f);
    Steps(1);
  }
  EXPECT_TRUE(probe->finite);
  EXPECT_LT(probe->worstJointGap, 0.01f);
  const Vec3 end = upper->transform().Position();
  EXPECT_NEAR(end.y, start.y, 0.1f);
  EXPECT_LT(glm::length(Vec3(end.x - start.x, 0, end.z - start.z)), 0.05f);
  EXPECT_LT(probe->tiltDegrees, 5.0f);
  for (const Rigidbody* b : ragdoll.GetComponentsInChildren<Rigidbody>()) {
    EXPECT_LT(glm::length(b->velocity), 0.05f) << b->gameObject().Name();  // no jitter
  }
}

}  // namespace
}  // namespace rb::physics_test
