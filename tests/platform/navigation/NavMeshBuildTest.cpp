/*
 * Checks what NavMesh::Build makes of its input. One group of cases spoils valid input in a single
 * way and expects an error text and no mesh; the others build small scenes and query the result to
 * see which surfaces count as walkable. Slopes and steps are tried on both sides of the default
 * limits. A failed build is reported through the result's error string, so tests that call Build
 * directly print that string when an assertion fails.
 */
#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "NavTestScenes.h"

namespace rb {
namespace {

using navtest::BuildMesh;
using navtest::Floor;

// One way to break valid input, with a fragment that the resulting error must contain.
struct BadInputCase {
  const char* name;
  // Receives all three build arguments by reference and edits them in place. One signature serves
  // every case; a lambda takes the arguments it does not need as auto& without a name.
  std::function<void(NavGeometry&, NavMeshBuildSettings&, NavMeshOptions&)> spoil;
  const char* messagePart;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in place of the
// raw bytes of the struct.
void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }

class NavMeshBadInput : public testing::TestWithParam<BadInputCase> {};

TEST_P(NavMeshBadInput, FailsWithAMessageAndNoMesh) {
  // Starts from input that would build, so the error can only stem from what spoil changes.
  NavGeometry geometry = Floor();
  NavMeshBuildSettings settings;
  NavMeshOptions options;
  GetParam().spoil(geometry, settings, options);
  const NavMeshBuildResult r = NavMesh::Build(geometry, settings, options);
  EXPECT_FALSE(r.IsOk());
  EXPECT_EQ(r.mesh, nullptr);
  // A fragment is searched for instead of the whole text, so the message can be reworded around
  // it; the full error is printed when it is not found.
  EXPECT_NE(r.error.find(GetParam().messagePart), std::string::npos) << r.error;
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshBadInput,
    testing::Values(
        BadInputCase{"Empty", [](NavGeometry& g, auto&, auto&) { g = {}; }, "empty"},
        BadInputCase{"VerticesWithoutIndices", [](NavGeometry& g, auto&, auto&) { g.indices.clear(); }, "empty"},
        BadInputCase{"IndicesNotTriples", [](NavGeometry& g, auto&, auto&) { g.indices.pop_back(); },
                     "not a multiple of 3"},
        BadInputCase{"IndexOutOfRange", [](NavGeometry& g, auto&, auto&) { g.indices[4] = 99; }, "out of range"},
        BadInputCase{"NonFiniteVertex", [](NavGeometry& g, auto&, auto&) { g.vertices[2].y = NAN; }, "not finite"},
        BadInputCase{"OnlyDegenerateTriangles",
                     [](NavGeometry& g, auto&, auto&) {
                       // The floor is removed first, since a single sound triangle left over would
                       // give the build something to work with.
                       g = {};
                       // The edges (1, 0, 1) and (2, 0, 2) are parallel, so their cross product
                       // and with it the area are zero.
                       g.AppendTriangle({0, 0, 0}, {1, 0, 1}, {2, 0, 2});  // collinear
                       g.AppendTriangle({5, 0, 5}, {5, 0, 5}, {6, 0, 6});  // repeated vertex
                     },
                     "degenerate"},
        BadInputCase{"OnlyWalls",
                     [](NavGeometry& g, auto&, auto&) {
                       // The one triangle left lies in the plane z = 0. Its area is 7.5 m², so it
                       // is not degenerate, but its normal is horizontal and it cannot be walked
                       // on.
                       g = {};
                       g.AppendTriangle({0, 0, 0}, {0, 3, 0}, {5, 0, 0});  // vertical
                     },
                     "no walkable surface"},
        BadInputCase{"FloorSmallerThanTheAgent",
                     [](NavGeometry& g, auto&, auto&) { g = Floor(1.5f); },  // erosion eats it all
                     "no walkable surface"},
        BadInputCase{"NegativeRadius", [](auto&, NavMeshBuildSettings& s, auto&) { s.agentRadius = -1.0f; },
                     "agentRadius"},
        BadInputCase{"ZeroCellSize", [](auto&, NavMeshBuildSettings& s, auto&) { s.cellSize = 0.0f; }, "cellSize"},
        BadInputCase{"SlopeOfNinety", [](auto&, NavMeshBuildSettings& s, auto&) { s.agentMaxSlope = 90.0f; },
                     "agentMaxSlope"},
        BadInputCase{"TileTooLarge", [](auto&, NavMeshBuildSettings& s, auto&) { s.tileSize = 1000; }, "tileSize"},
        BadInputCase{"NoAgents", [](auto&, auto&, NavMeshOptions& o) { o.maxAgents = 0; }, "maxAgents"},
        BadInputCase{"NoFirstRoom", [](auto&, auto&, NavMeshOptions& o) { o.initialAgents = 0; }, "initialAgents"},
        BadInputCase{"HugeArena", [](NavGeometry& g, auto&, auto&) { g = Floor(50000.0f); },  // far too many tiles
                     "tiles"}),
    [](const testing::TestParamInfo<BadInputCase>& info) { return std::string(info.param.name); });

TEST(NavMeshBuild, WindingDoesNotDecideWalkability) {
  // The same floor quad, once wound each way.
  for (const bool flipped : {false, true}) {
    NavGeometry g;
    const glm::vec3 a(-5, 0, -5), b(-5, 0, 5), c(5, 0, 5), d(5, 0, -5);
    if (flipped) {
      // Faces down: swapping the last two corners turns the normal to -y.
      g.AppendTriangle(a, c, b);
      g.AppendTriangle(a, d, c);
    } else {
      // Faces up: (b - a) × (c - a) = (0, 0, 10) × (10, 0, 10) = (0, 100, 0).
      g.AppendTriangle(a, b, c);
      g.AppendTriangle(a, c, d);
    }
    const auto mesh = BuildMesh(g);
    ASSERT_NE(mesh, nullptr);
    // The 0.2 m allows for the mesh lying a little above the floor.
    EXPECT_TRUE(mesh->SamplePosition({0, 0, 0}, 0.2f).has_value()) << "flipped " << flipped;
  }
}

struct SlopeCase {
  float degrees;
  bool walkable;
};

void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.degrees << " degrees"; }

class NavMeshSlope : public testing::TestWithParam<SlopeCase> {};

TEST_P(NavMeshSlope, RampIsWalkableUpToTheMaxSlope) {
  // A 10 m wide ramp rising along +x, tilted about z.
  const float angle = glm::radians(GetParam().degrees);
  NavGeometry g;
  // Centre, half extents and rotation: a slab 12 m long and 0.2 m thick that turns about its own
  // centre, so the middle stays at the origin at any angle.
  g.AppendBox({0, 0, 0}, {6.0f, 0.1f, 5.0f}, glm::angleAxis(angle, glm::vec3(0, 0, 1)));
  const NavMeshBuildResult r = NavMesh::Build(g, {});
  if (!GetParam().walkable) {
    // A steep ramp alone leaves nothing to walk on.
    EXPECT_FALSE(r.IsOk());
    // The text is checked as well, so that a build failing for some other reason does not pass as
    // a steep ramp.
    EXPECT_NE(r.error.find("no walkable surface"), std::string::npos) << r.error;
    return;
  }
  ASSERT_TRUE(r.IsOk()) << r.error;
  const auto& mesh = r.mesh;
  // Where the tilted top face crosses the vertical line through the origin. The face is 0.1 m from
  // the centre along its normal, which makes 0.1 / cos(angle) straight up: 0.1 m when flat, about
  // 0.115 m at 30 degrees.
  const glm::vec3 onSurface(0.0f, 0.1f / std::cos(angle), 0.0f);
  EXPECT_TRUE(mesh->SamplePosition(onSurface, 0.3f).has_value());
}

// The default limit falls between 43 and 50 degrees; neither case sits right on it, where rounding
// could decide.
INSTANTIATE_TEST_SUITE_P(Angles, NavMeshSlope,
                         testing::Values(SlopeCase{0.0f, true}, SlopeCase{30.0f, true}, SlopeCase{43.0f, true},
                                         SlopeCase{50.0f, false}, SlopeCase{70.0f, false}),
                         [](const testing::TestParamInfo<SlopeCase>& p) {
                           // Cast to int because std::to_string of a float adds decimals, and the
                           // point is not allowed in a test name.
                           return std::to_string(static_cast<int>(p.param.degrees)) + "Degrees";
                         });

// A platform height and the path status expected when walking up to it from the floor.
struct StepCase {
  float height;
  NavPathStatus expected;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.height << " m"; }

class NavMeshStep : public testing::TestWithParam<StepCase> {};

TEST_P(NavMeshStep, StepsUpToTheMaxClimbAreClimbed) {
  // A 6 m platform on the floor; the default climb is 0.4 m.
  NavGeometry g = Floor();
  const float h = GetParam().height;
  // Centre height and half height are both h / 2, so the box stands on the floor with its top at
  // exactly h.
  g.AppendBox({4.0f, 0.5f * h, 0.0f}, {3.0f, 0.5f * h, 3.0f});
  const auto mesh = BuildMesh(g);
  ASSERT_NE(mesh, nullptr);
  NavPath path;
  // A platform that is too high still has mesh on its top, so the goal is valid and the answer is
  // Partial, not Invalid.
  EXPECT_EQ(mesh->CalculatePath({-6, 0, 0}, {4.0f, h, 0.0f}, path), GetParam().expected) << "step " << h;
}

INSTANTIATE_TEST_SUITE_P(Heights, NavMeshStep,
                         testing::Values(StepCase{0.2f, NavPathStatus::Complete},
                                         StepCase{0.35f, NavPathStatus::Complete},
                                         StepCase{0.6f, NavPathStatus::Partial},
                                         StepCase{1.5f, NavPathStatus::Partial}),
                         [](const testing::TestParamInfo<StepCase>& p) {
                           // The cast truncates, so 0.5 is added to round to the nearest
                           // centimetre: 0.35 m becomes 35.5 and then 35.
                           return std::to_string(static_cast<int>(p.param.height * 100.0f + 0.5f)) + "Centimetres";
                         });

TEST(NavMeshBuild, BoxTopIsWalkableAndReportCountsTheMesh) {
  // A 60 m arena spans several tiles; the report counts them and their polygons.
  NavGeometry g = Floor(60.0f);
  g.AppendBox({10, 1, 10}, {4, 1, 4});
  NavMeshBuildResult r = NavMesh::Build(g, {});
  ASSERT_TRUE(r.IsOk()) << r.error;
  // At 9.6 m a tile, 60 m takes 6.25 tiles a side, so 25 in total is a loose lower bound that does
  // not depend on the exact layout.
  EXPECT_GE(r.report.tileCount, 25);
  EXPECT_GT(r.report.polygonCount, r.report.tileCount);
  // With default settings and options the mesh is built afresh, and the report names no cache
  // file.
  EXPECT_FALSE(r.report.loadedFromCache);
  EXPECT_TRUE(r.report.cacheFile.empty());
  // The search starts 0.2 m above the box top and reaches 0.5 m. The floor is 2.2 m below, so a
  // hit can only be the top.
  const auto top = r.mesh->SamplePosition({10, 2.2f, 10}, 0.5f);
  ASSERT_TRUE(top.has_value());
  EXPECT_NEAR(top->y, 2.0f, 0.15f);
}

}  // namespace
}  // namespace rb
