/*
 * Checks how a trail records, ages and drops its points, first on a Trail alone and then through
 * the RenderWorld that owns trails by id. SetHead adds points, Update makes them older, and the
 * description decides spacing, lifetime and fading. The expected numbers follow from the small
 * description that Desc builds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/RenderWorld.h"
#include "platform/render/Trail.h"

namespace rb {
namespace {

TrailDesc Desc() {
  TrailDesc d;
  d.time = 0.5f;
  d.minVertexDistance = 0.1f;
  d.width = 0.4f;
  d.endWidth = 0.0f;
  d.color = {1, 0, 0, 1};
  d.endColor = {1, 0, 0, 0};
  return d;
}

TEST(Trail, RecordsPointsOnlyAfterMovingFarEnough) {
  Trail t(Desc());
  t.SetHead({0, 0, 0});
  t.SetHead({0.05f, 0, 0});  // Too close to the last point.
  // This is 0.2 from the recorded point, past the 0.1 minimum. The next head is just 0.05 from
  // this one, so it adds nothing.
  t.SetHead({0.2f, 0, 0});
  t.SetHead({0.25f, 0, 0});
  ASSERT_EQ(t.Points().size(), 2u);
  EXPECT_FLOAT_EQ(t.Points()[1].position.x, 0.2f);
  EXPECT_FLOAT_EQ(t.Head().x, 0.25f);  // The head still follows every move.
}

TEST(Trail, PointsAgeOutAfterItsTime) {
  Trail t(Desc());
  t.SetHead({0, 0, 0});
  t.Update(0.3f);
  t.SetHead({1, 0, 0});
  t.Update(0.3f);  // The first point is 0.6 s old, the second 0.3 s.
  ASSERT_EQ(t.Points().size(), 1u);
  EXPECT_FLOAT_EQ(t.Points()[0].position.x, 1.0f);
  t.Update(0.3f);
  EXPECT_TRUE(t.Points().empty());
}

TEST(Trail, ClearAndEmittingControlRecording) {
  Trail t(Desc());
  t.SetHead({0, 0, 0});
  t.SetHead({1, 0, 0});
  t.Clear();
  EXPECT_TRUE(t.Points().empty());
  EXPECT_FALSE(t.HasHead());
  // While emitting is off the head moves but leaves no points.
  t.SetEmitting(false);
  t.SetHead({2, 0, 0});
  t.SetHead({3, 0, 0});
  EXPECT_TRUE(t.Points().empty());
  EXPECT_TRUE(t.HasHead());
  t.SetEmitting(true);
  t.SetHead({4, 0, 0});
  // One point, not two: the path covered while emitting was off is not filled in afterwards.
  EXPECT_EQ(t.Points().size(), 1u);
}

TEST(Trail, WidthAndColourFadeWithAge) {
  const Trail t(Desc());
  EXPECT_FLOAT_EQ(t.WidthAt(0.0f), 0.4f);
  // The argument is an age in seconds. 0.25 is half of the 0.5 s lifetime, so the width is halfway
  // from 0.4 to 0.
  EXPECT_FLOAT_EQ(t.WidthAt(0.25f), 0.2f);
  EXPECT_FLOAT_EQ(t.ColorAt(0.25f).a, 0.5f);
  // Ages past the lifetime stay at the end colour instead of running on below zero.
  EXPECT_FLOAT_EQ(t.ColorAt(9.0f).a, 0.0f);
}

TEST(Trail, KeepsAtMostMaxPointsAndIgnoresBadInput) {
  TrailDesc d = Desc();
  d.maxPoints = 4;
  d.time = NAN;  // Falls back to the default.
  Trail t(d);
  EXPECT_GT(t.Desc().time, 0.0f);
  for (int i = 0; i < 10; ++i) t.SetHead({static_cast<float>(i), 0, 0});
  ASSERT_EQ(t.Points().size(), 4u);
  // Heads 0 to 9 were each far enough apart to record; with room for four, the oldest go and 6, 7,
  // 8 and 9 stay.
  EXPECT_FLOAT_EQ(t.Points()[0].position.x, 6.0f);
  t.SetHead({NAN, 0, 0});
  // The NaN position is dropped whole, leaving the last good head.
  EXPECT_FLOAT_EQ(t.Head().x, 9.0f);
}

TEST(Trail, WorldDrivesTrailsByIdAndAgesThemOnUpdate) {
  RenderWorld world;
  const TrailId id = world.CreateTrail(Desc());
  EXPECT_TRUE(world.SetHead(id, {0, 0, 0}));
  EXPECT_TRUE(world.SetHead(id, {1, 0, 0}));
  EXPECT_EQ(world.FindTrail(id)->Points().size(), 2u);
  world.Update(0.6f);
  EXPECT_TRUE(world.FindTrail(id)->Points().empty());
  EXPECT_TRUE(world.SetHead(id, {2, 0, 0}));
  EXPECT_TRUE(world.Clear(id));
  EXPECT_TRUE(world.FindTrail(id)->Points().empty());
  EXPECT_TRUE(world.Destroy(id));
  // After Destroy the old id is refused, reported by the return value.
  EXPECT_FALSE(world.SetHead(id, {3, 0, 0}));
}

}  // namespace
}  // namespace rb
