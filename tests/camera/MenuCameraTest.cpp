// The menu camera backs away and rises for a big preview skin and rests closer on short canvases.
#include <gtest/gtest.h>

#include "camera/MenuCamera.h"

namespace rb {
namespace {

TEST(MenuCamera, BacksAwayAndRisesForABiggerPreview) {
  struct Case {
    const char* what;
    Vec3 rest;
    Vec3 scale;
    Vec3 expected;
  };
  const Case cases[] = {
      {"a normal skin rests", {0, 0, 0.4f}, {1, 1, 1}, {0, 0, 0.4f}},
      {"scale 1.2", {0, 0, 0.4f}, {1.2f, 1.2f, 1.2f}, {0.4f, 0.2f, -0.6f}},
      {"a small skin comes closer", {0, 0, 0}, {0.8f, 0.8f, 0.8f}, {-0.4f, -0.2f, 1.0f}},
  };
  for (const Case& c : cases) {
    const Vec3 t = MenuCamera::Target(c.rest, c.scale);
    EXPECT_NEAR(t.x, c.expected.x, 1e-5f) << c.what;
    EXPECT_NEAR(t.y, c.expected.y, 1e-5f) << c.what;
    EXPECT_NEAR(t.z, c.expected.z, 1e-5f) << c.what;
  }
}

}  // namespace
}  // namespace rb
