#include "platform/ui/NineSlice.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/FillGeometry.h"

namespace rb {
namespace {

void ExpectVec(glm::vec2 got, glm::vec2 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

struct QuadWant {
  glm::vec2 min, max, uvMin, uvMax;
};

void ExpectQuads(const std::array<UiQuad, 9>& got, const std::array<QuadWant, 9>& want, const std::string& name) {
  for (std::size_t i = 0; i < 9; ++i) {
    const std::string what = name + " quad " + std::to_string(i);
    ExpectVec(got[i].min, want[i].min, what + " min");
    ExpectVec(got[i].max, want[i].max, what + " max");
    ExpectVec(got[i].uvMin, want[i].uvMin, what + " uvMin");
    ExpectVec(got[i].uvMax, want[i].uvMax, what + " uvMax");
  }
}

// A 64 x 64 sprite with 16-pixel borders all round: texture cuts at 0.25 and 0.75, with v
// running down the image, so the bottom row of quads samples v from 1 to 0.75.
const glm::vec2 kSprite(64, 64);
const SpriteBorders kBorders{16, 16, 16, 16};

TEST(NineSlice, CornersKeepTheirSizeWhileTheMiddleStretches) {
  const auto quads = NineSlice::Build(UiRect{{10, 20}, {210, 120}}, kSprite, kBorders);
  const float xs[] = {10, 26, 194, 210};
  const float ys[] = {20, 36, 104, 120};
  const float us[] = {0, 0.25f, 0.75f, 1};
  const float vs[] = {1, 0.75f, 0.25f, 0};
  std::array<QuadWant, 9> want{};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      want[static_cast<std::size_t>(r * 3 + c)] = {{xs[c], ys[r]}, {xs[c + 1], ys[r + 1]}, {us[c], vs[r]}, {us[c + 1], vs[r + 1]}};
    }
  }
  ExpectQuads(quads, want, "stretched");
  float area = 0.0f;
  for (const UiQuad& q : quads) area += q.Area();
  EXPECT_NEAR(area, 200.0f * 100.0f, 1e-2f);  // tiles the target: no gaps, no overlaps
}

TEST(NineSlice, TooSmallATargetScalesTheCornersDownTogether) {
  // 20 wide for 16 + 16 of borders: both become 10 and the middle column vanishes; 80 tall is
  // enough for the rows. Texture cuts do not move: the corners still show whole.
  const auto quads = NineSlice::Build(UiRect{{0, 0}, {20, 80}}, kSprite, kBorders);
  ExpectVec(quads[0].max, {10, 16}, "bottom-left corner");
  EXPECT_TRUE(quads[1].IsEmpty());
  EXPECT_TRUE(quads[4].IsEmpty());
  ExpectVec(quads[2].min, {10, 0}, "bottom-right corner");
  ExpectVec(quads[2].uvMin, {0.75f, 1.0f}, "bottom-right uv");
  ExpectVec(quads[8].max, {20, 80}, "top-right corner");
  EXPECT_EQ(NineSlice::BuildMesh(UiRect{{0, 0}, {20, 80}}, kSprite, kBorders).indices.size(), 6u * 6u);

  // Uneven borders shrink in proportion: 30 and 10 into 20 give 15 and 5.
  const auto uneven = NineSlice::Build(UiRect{{0, 0}, {20, 80}}, kSprite, SpriteBorders{30, 0, 10, 0});
  EXPECT_NEAR(uneven[0].max.x, 15.0f, 1e-4f);
  EXPECT_NEAR(uneven[2].min.x, 15.0f, 1e-4f);
  EXPECT_TRUE(uneven[0].IsEmpty());  // no bottom border: the bottom row is empty
  EXPECT_NEAR(uneven[3].max.x, 15.0f, 1e-4f);
}

TEST(NineSlice, PixelsPerUnitAndAtlasRegionsAreHonoured) {
  // Two sprite pixels per canvas unit: the 16-pixel corners are 8 units. The sprite sits in a
  // region of an atlas, u 0.5..1 and v 0.5 (bottom) .. 0 (top).
  const UvRect region{{0.5f, 0.5f}, {1.0f, 0.0f}};
  const auto quads = NineSlice::Build(UiRect{{0, 0}, {100, 50}}, kSprite, kBorders, region, 2.0f);
  ExpectVec(quads[0].max, {8, 8}, "corner size");
  ExpectVec(quads[0].uvMin, {0.5f, 0.5f}, "corner uv min");
  ExpectVec(quads[0].uvMax, {0.625f, 0.375f}, "corner uv max");
  ExpectVec(quads[8].uvMax, {1.0f, 0.0f}, "top-right uv");
  const auto fallback = NineSlice::Build(UiRect{{0, 0}, {100, 50}}, kSprite, kBorders, {}, NAN);
  ExpectVec(fallback[0].max, {16, 16}, "NaN pixels per unit counts as 1");
}

// --- Fill geometry ---

float Area(const UiMesh& m) { return m.Area(); }

TEST(FillGeometry, StraightFillsCutTheQuadAndItsTexture) {
  const UiRect rect{{0, 0}, {200, 40}};
  struct Case {
    FillMethod method;
    FillOrigin origin;
    float amount;
    QuadWant quad;
  };
  const Case cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, 0.3f, {{0, 0}, {60, 40}, {0, 1}, {0.3f, 0}}},
      {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {{150, 0}, {200, 40}, {0.75f, 1}, {1, 0}}},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {{0, 0}, {200, 20}, {0, 1}, {1, 0.5f}}},
      {FillMethod::Vertical, FillOrigin::Top, 0.25f, {{0, 30}, {200, 40}, {0, 0.25f}, {1, 0}}},
      {FillMethod::Horizontal, FillOrigin::Top, 0.5f, {{0, 0}, {100, 40}, {0, 1}, {0.5f, 0}}},  // Top: Left
      {FillMethod::Horizontal, FillOrigin::Left, 7.0f, {{0, 0}, {200, 40}, {0, 1}, {1, 0}}},    // clamped
  };
  for (const Case& c : cases) {
    const UiMesh mesh = FillGeometry::Build(rect, {}, FillSettings{c.method, c.origin, c.amount});
    const std::string what = std::to_string(static_cast<int>(c.method)) + "/" +
                             std::to_string(static_cast<int>(c.origin)) + " " + std::to_string(c.amount);
    ASSERT_EQ(mesh.vertices.size(), 4u) << what;
    ExpectVec(mesh.vertices[0].position, c.quad.min, what);
    ExpectVec(mesh.vertices[2].position, c.quad.max, what);
    ExpectVec(mesh.vertices[0].uv, c.quad.uvMin, what);
    ExpectVec(mesh.vertices[2].uv, c.quad.uvMax, what);
  }
  for (const float nothing : {0.0f, -1.0f, NAN}) {
    EXPECT_TRUE(FillGeometry::Build(rect, {}, FillSettings{FillMethod::Horizontal, FillOrigin::Left, nothing}).IsEmpty());
    EXPECT_TRUE(FillGeometry::Build(rect, {}, FillSettings{FillMethod::Radial360, FillOrigin::Top, nothing}).IsEmpty());
  }
}

TEST(FillGeometry, RadialFillSweepsFromItsOriginInTheChosenDirection) {
  const UiRect rect{{100, 100}, {300, 200}};  // 200 x 100, centre (200, 150)
  const float full = 200.0f * 100.0f;
  struct Case {
    FillOrigin origin;
    bool clockwise;
    float amount;
    UiRect region;  // every vertex lies in here
  };
  const Case cases[] = {
      {FillOrigin::Top, true, 0.25f, UiRect{{200, 150}, {300, 200}}},      // top-right quadrant
      {FillOrigin::Top, false, 0.25f, UiRect{{100, 150}, {200, 200}}},     // top-left
      {FillOrigin::Bottom, true, 0.5f, UiRect{{100, 100}, {200, 200}}},    // bottom, left, up to top
      {FillOrigin::Right, false, 0.5f, UiRect{{100, 150}, {300, 200}}},    // right, over the top, left
      {FillOrigin::Left, true, 0.125f, UiRect{{100, 150}, {200, 200}}},    // left to the top-left corner
      {FillOrigin::Bottom, true, 1.0f, rect},
  };
  for (const Case& c : cases) {
    const UiMesh mesh = FillGeometry::Build(rect, {}, FillSettings{FillMethod::Radial360, c.origin, c.amount, c.clockwise});
    const std::string what = std::to_string(static_cast<int>(c.origin)) + (c.clockwise ? " cw " : " ccw ") +
                             std::to_string(c.amount);
    EXPECT_NEAR(Area(mesh), full * c.amount, 1e-1f) << what;
    for (const UiVertex& v : mesh.vertices) {
      EXPECT_TRUE(c.region.Contains(v.position)) << what << ": " << v.position.x << "," << v.position.y;
      // Texture follows position: u across the width, v down from the top.
      EXPECT_NEAR(v.uv.x, (v.position.x - 100.0f) / 200.0f, 1e-4f) << what;
      EXPECT_NEAR(v.uv.y, 1.0f - (v.position.y - 100.0f) / 100.0f, 1e-4f) << what;
    }
  }
  // A third of a clockwise turn from the top ends 120° on: at -30° in the squashed square, on
  // the right edge at x = 300, y = 150 + 50 × tan(-30°).
  const UiMesh third = FillGeometry::Build(rect, {}, FillSettings{FillMethod::Radial360, FillOrigin::Top, 1.0f / 3.0f, true});
  bool reachesEnd = false;
  for (const UiVertex& v : third.vertices) {
    if (std::fabs(v.position.x - 300.0f) < 1e-3f && std::fabs(v.position.y - (150.0f - 50.0f * std::tan(0.5235988f))) < 1e-3f) {
      reachesEnd = true;
    }
  }
  EXPECT_TRUE(reachesEnd);
}

}  // namespace
}  // namespace rb
