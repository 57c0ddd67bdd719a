#include <gtest/gtest.h>

#include "arena/HazardRules.h"

namespace rb::hazard {
namespace {

TEST(HazardRules, TrainTimetable) {
  struct Case {
    double seconds;
    int train;
  };
  // Nothing for 10 s, then the first train 10 s and the second 20 s, round every 30 s.
  for (const Case& c : {Case{0.0, 0}, Case{9.99, 0}, Case{10.0, 1}, Case{19.99, 1}, Case{20.0, 2}, Case{39.99, 2},
                        Case{40.0, 1}, Case{50.0, 2}, Case{69.99, 2}, Case{70.0, 1}})
    EXPECT_EQ(RunningTrain(c.seconds), c.train) << c.seconds;
}

TEST(HazardRules, PortalExitBesideThePartner) {
  const Vec3 right(0, 0, -1), forward(1, 0, 0);
  EXPECT_EQ(PortalExit(Vec3(4, 1, 2), right, forward, 1, 0.0f), Vec3(4, 1, -0.5f));
  EXPECT_EQ(PortalExit(Vec3(4, 1, 2), right, forward, -1, -3.0f), Vec3(1, 1, 4.5f));
}

TEST(HazardRules, WarpPullsHarderFromFarther) {
  const Vec3 near = WarpPull(Vec3(1, 0, 0), Vec3(0), Vec3(0, 1, 0), 0, -20);
  const Vec3 far = WarpPull(Vec3(3, 0, 0), Vec3(0), Vec3(0, 1, 0), 0, -20);
  EXPECT_EQ(near, Vec3(-20, 0, 0));
  EXPECT_EQ(far, Vec3(-60, 0, 0));
  // The wobble moves the point pulled to along the warp's up axis.
  EXPECT_EQ(WarpPull(Vec3(0), Vec3(0), Vec3(0, 1, 0), 2, -10), Vec3(0, 20, 0));
}

TEST(HazardRules, FreezeOnlyFreeBodiesAndThawOnlyFrozenOnes) {
  ASSERT_TRUE(Frozen({0.0f, 0.05f}));
  EXPECT_EQ(Frozen({0.0f, 0.05f})->linear, 50.0f);
  EXPECT_FALSE(Frozen({0.1f, 0.05f}));   // slowed by water
  EXPECT_FALSE(Frozen({50.0f, 50.0f}));  // already frozen
  EXPECT_FALSE(Frozen({0.0f, 2.0f}));    // set otherwise
  ASSERT_TRUE(Thawed({50.0f, 50.0f}));
  EXPECT_EQ(Thawed({50.0f, 50.0f})->angular, 0.05f);
  EXPECT_FALSE(Thawed({50.0f, 0.05f}));
}

TEST(HazardRules, WaterDragReachesFiveInFiftyStepsAndStops) {
  float drag = 0.0f;
  for (int i = 0; i < 50; ++i) drag = SoakedDrag(drag);
  EXPECT_FLOAT_EQ(drag, 5.0f);
  EXPECT_FLOAT_EQ(SoakedDrag(drag), 5.0f);
  EXPECT_FLOAT_EQ(SoakedDrag(7.0f), 7.0f);
}

TEST(HazardRules, DropPools) {
  const std::vector<int> unlock{1, 0, 1, 0};
  const std::vector<int> stage{-1, 3, 3, -1};
  const DropPools first = BuildDropPools(4, true, unlock, stage, 3);
  EXPECT_EQ(first.general, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(first.stage, (std::vector<int>{0, 1, 2, 3}));
  // Later: the stage's own items go to the stage pool only, even when owned; owned ones to the other.
  const DropPools later = BuildDropPools(4, false, unlock, stage, 3);
  EXPECT_EQ(later.general, (std::vector<int>{0}));
  EXPECT_EQ(later.stage, (std::vector<int>{1, 2}));
  // Short unlock lists read as not owned.
  EXPECT_TRUE(BuildDropPools(3, false, {}, {}, 1).general.empty());
  EXPECT_EQ(DropInterval(true).max, 10.0f);
  EXPECT_EQ(DropInterval(false).min, 5.0f);
}

TEST(HazardRules, SpeedLimit) {
  EXPECT_EQ(LimitedVelocity(Vec3(70, 0, 0)), Vec3(70, 0, 0));
  EXPECT_FLOAT_EQ(glm::length(LimitedVelocity(Vec3(0, 100, 0))), 85.0f);
  EXPECT_EQ(LimitedVelocity(Vec3(30, 0, 0)), Vec3(30, 0, 0));
}

}  // namespace
}  // namespace rb::hazard
