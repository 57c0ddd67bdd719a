// The narrow phase is skipped for pairs whose gap bound says they cannot touch, so a positive
// bound must never exceed the real gap (that would lose contacts), and it should be close
// enough to it to skip most pairs that are clearly apart.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <memory>
#include <random>

#include "platform/physics/SeparationBound.h"

namespace rb {
namespace {

using physics_detail::SeparationLowerBound;

// Bullet's own distance between two convex shapes, margins included (negative when they overlap).
btScalar GjkGap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver depth;
  btGjkPairDetector gjk(&a, &b, &simplex, &depth);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = ta;
  input.m_transformB = tb;
  btPointCollector result;
  gjk.getClosestPoints(input, result, nullptr);
  return result.m_hasResult ? result.m_distance : BT_LARGE_FLOAT;
}

std::unique_ptr<btConvexShape> MakeShape(int kind, std::mt19937& random) {
  std::uniform_real_distribution<float> size(0.05f, 0.4f);
  switch (kind) {
    case 0: {
      auto box = std::make_unique<btBoxShape>(btVector3(size(random), size(random), size(random)));
      box->setMargin(0.02f);
      return box;
    }
    case 1: return std::make_unique<btSphereShape>(size(random));
    case 2: return std::make_unique<btCapsuleShape>(size(random) * 0.5f, size(random) * 2.0f);
    case 3: return std::make_unique<btCapsuleShapeX>(size(random) * 0.5f, size(random) * 2.0f);
    default: return std::make_unique<btCapsuleShapeZ>(size(random) * 0.5f, size(random) * 2.0f);
  }
}

btTransform RandomPose(std::mt19937& random, float spread) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  btQuaternion q(unit(random), unit(random), unit(random), unit(random) + 1.5f);
  q.normalize();
  return btTransform(q, btVector3(unit(random), unit(random), unit(random)) * spread);
}

TEST(SeparationBound, NeverExceedsTheGapAndFindsMostClearGaps) {
  const char* names[] = {"box", "sphere", "capsule y", "capsule x", "capsule z"};
  std::mt19937 random(7);
  for (int ka = 0; ka < 5; ++ka) {
    for (int kb = ka; kb < 5; ++kb) {
      SCOPED_TRACE(std::string(names[ka]) + " - " + names[kb]);
      int clear = 0, found = 0;
      for (int i = 0; i < 400; ++i) {
        const auto a = MakeShape(ka, random);
        const auto b = MakeShape(kb, random);
        const btTransform ta = RandomPose(random, 0.6f);
        const btTransform tb = RandomPose(random, 0.6f);
        const btScalar gap = GjkGap(*a, ta, *b, tb);
        const btScalar bound = SeparationLowerBound(*a, ta, *b, tb);
        // Negative bounds mean "may touch" and nothing more.
        if (bound > 0) {
          ASSERT_LE(bound, gap + 1e-4f) << "pose " << i;
        }
        if (gap > 0.05f) {
          ++clear;
          if (bound > 0.01f) ++found;
        }
      }
      ASSERT_GT(clear, 40);
      EXPECT_GT(found, clear * 3 / 4) << found << " of " << clear << " clear gaps found";
    }
  }
}

TEST(SeparationBound, KnownGapsAndUnknownShapes) {
  const btBoxShape box(btVector3(0.5f, 0.5f, 0.5f));
  const btSphereShape sphere(0.25f);
  const btCapsuleShape capsule(0.1f, 0.6f);  // reaches 0.4 from its centre along y
  const btTransform origin = btTransform::getIdentity();
  const auto at = [](float x, float y, float z) { return btTransform(btQuaternion::getIdentity(), btVector3(x, y, z)); };
  // A sphere 0.2 beyond a face, a capsule standing 0.1 above a box, one lying beside it.
  EXPECT_NEAR(SeparationLowerBound(box, origin, sphere, at(0.95f, 0, 0)), 0.2f, 1e-5f);
  EXPECT_NEAR(SeparationLowerBound(box, origin, capsule, at(0, 1.0f, 0)), 0.1f, 1e-5f);
  const btTransform lying(btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI), btVector3(0, 0, 0.75f));
  EXPECT_NEAR(SeparationLowerBound(box, origin, capsule, lying), 0.15f, 1e-5f);
  // Touching or overlapping: nothing to skip.
  EXPECT_LE(SeparationLowerBound(box, origin, sphere, at(0.7f, 0, 0)), 0.0f);
  EXPECT_LE(SeparationLowerBound(capsule, origin, capsule, at(0.15f, 0.3f, 0)), 0.0f);
  // Shapes it does not know are never skipped.
  const btCylinderShape cylinder(btVector3(0.2f, 0.2f, 0.2f));
  EXPECT_LE(SeparationLowerBound(box, origin, cylinder, at(5, 0, 0)), 0.0f);
}

}  // namespace
}  // namespace rb
