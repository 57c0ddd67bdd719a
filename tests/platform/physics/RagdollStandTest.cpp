// The fighter's body as the game builds it: 14 parts held in pose by stiff slerp drives and a
// hip hung from the world by a vertical drive that the game stiffens from 500 to 10000. It must
// stand for a minute of game time, intact, upright and still.
#include <algorithm>
#include <cmath>

#include "../../../bench/physics_ragdoll_rig.h"
#include "PhysicsTestUtil.h"

namespace rb {
namespace {

using namespace physics_test;

TEST(RagdollStand, StandsAMinuteIntactUprightAndStill) {
  struct Case {
    const char* name;
    float legs;
    bool keepsBuiltPose;  // a 150 leg buckles under the trunk until the hip drive stiffens
  };
  const Case cases[] = {
      {"walking legs (5000)", 5000.0f, true},
      {"idle legs (500)", 500.0f, true},
      {"airborne legs (150)", 150.0f, false},
  };
  constexpr int kSteps = 3000;        // 60 s
  constexpr int kRampFrom = 500;      // 10 s at 500, then the game's lerp toward 10000
  constexpr int kStillFrom = 2500;    // the last 10 s
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    ragdoll_rig::BuildFloor(world, 10.0f);
    const ragdoll_rig::Ragdoll rig = ragdoll_rig::Build(world, glm::vec3(0.0f), {c.legs, 3000.0f, 500.0f});
    ASSERT_TRUE(rig.hip.IsSet());

    float hipSpring = ragdoll_rig::kHipSpringStanding;
    float widestGap = 0.0f;
    float worstTilt = 0.0f;
    float worstJolt = 0.0f;  // largest change of any part's velocity in one step, late on
    float lateSpeed = 0.0f;
    std::array<glm::vec3, ragdoll_rig::kPartCount> previous{};
    for (int step = 0; step < kSteps; ++step) {
      if (step >= kRampFrom) {
        hipSpring += (ragdoll_rig::kHipSpringStiff - hipSpring) * kDt;
        ExpectOk(world.SetLinearDrive(rig.hip, 1, JointDrive{hipSpring, ragdoll_rig::kHipDamper}));
      }
      ASSERT_TRUE(world.Step().IsOk());
      for (const JointId joint : rig.joints) {
        widestGap = std::max(widestGap, glm::distance(world.AnchorPosition(joint),
                                                      world.ConnectedAnchorPosition(joint)));
      }
      const glm::vec3 up = world.Rotation(rig.bodies[ragdoll_rig::kUpperBody]) * glm::vec3(0, 1, 0);
      worstTilt = std::max(worstTilt, glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f))));
      for (size_t i = 0; i < rig.bodies.size(); ++i) {
        const glm::vec3 p = world.Position(rig.bodies[i]);
        const glm::vec3 v = world.Velocity(rig.bodies[i]);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "part " << i;
        if (step >= kStillFrom) {
          worstJolt = std::max(worstJolt, glm::distance(v, previous[i]));
          lateSpeed = std::max(lateSpeed, glm::length(v));
        }
        previous[i] = v;
      }
    }
    EXPECT_TRUE(world.BodyResetEvents().empty());
    EXPECT_LT(widestGap, 0.01f);
    EXPECT_LT(worstTilt, 30.0f);
    EXPECT_LT(worstJolt, 0.01f);  // no jitter: velocities change by under 1 cm/s a step
    if (c.keepsBuiltPose) {
      EXPECT_LT(lateSpeed, 0.02f);
      for (size_t i = 0; i < rig.bodies.size(); ++i) {
        EXPECT_LT(glm::distance(world.Position(rig.bodies[i]), ragdoll_rig::kParts[i].position), 0.05f)
            << "part " << i;
      }
    }
    const std::string name = c.name;
    RecordProperty(name + ": widest joint gap mm", std::to_string(widestGap * 1000.0f));
    RecordProperty(name + ": worst trunk tilt deg", std::to_string(worstTilt));
    RecordProperty(name + ": worst late jolt m/s", std::to_string(worstJolt));
    RecordProperty(name + ": late top speed m/s", std::to_string(lateSpeed));
  }
}

}  // namespace
}  // namespace rb
