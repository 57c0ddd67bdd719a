/*
 * Exercises the files that NavMesh::Build keeps on disk so that a bake can be skipped next time.
 * The fixture gives each test a fresh temporary directory and a fixed arena. The tests then build,
 * change the file, the settings or the directory, and build again. The build report says whether a
 * mesh was loaded or written and why a file was refused, while comparing triangulations shows that
 * a rebuilt or loaded mesh is the same one. A bad cache must never fail the build itself, so every
 * build here is asserted to succeed.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "NavTestScenes.h"

namespace rb {
namespace {

namespace fs = std::filesystem;

// Both boxes stand on the floor because their centre height equals their half height: a wall over
// x 4.5 to 5.5 and z -8 to 8, 3 m high, and a 2 m high block over x and z from -11 to -5. Repeated
// calls must give identical contents, as one test compares the cache path of a second arena with
// that of the fixture's.
NavGeometry Arena() {
  NavGeometry g = navtest::Floor(40.0f);
  g.AppendBox({5, 1.5f, 0}, {0.5f, 1.5f, 8});
  g.AppendBox({-8, 1, -8}, {3, 1, 3});
  return g;
}

// Compares floats exactly, since a load or a repeated bake has to reproduce the mesh bit for bit.
// The check for emptiness keeps two empty meshes from passing as equal, and the size check keeps
// the loop within both arrays. A failed ASSERT here leaves only this helper; the calling test goes
// on.
void ExpectSameTriangulation(const NavMesh& a, const NavMesh& b) {
  const NavTriangulation ta = a.Triangulation();
  const NavTriangulation tb = b.Triangulation();
  ASSERT_FALSE(ta.indices.empty());
  EXPECT_EQ(ta.indices, tb.indices);
  ASSERT_EQ(ta.vertices.size(), tb.vertices.size());
  for (size_t i = 0; i < ta.vertices.size(); ++i) EXPECT_EQ(ta.vertices[i], tb.vertices[i]) << "vertex " << i;
}

// Binary mode stops newline translation from altering bytes on some platforms. A file that cannot
// be opened reads as an empty vector, which the size check in the corruption test turns into a
// failure.
std::vector<char> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Truncating matters for the cases that shorten the file, as the old tail would otherwise remain.
// The stream closes on return, so the next build reads the complete new contents.
void WriteAll(const fs::path& p, const std::vector<char>& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class NavMeshCache : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // A random number joined to the test name keeps runs in parallel processes out of each other's
    // directories.
    dir_ = fs::temp_directory_path() / ("rb-navcache-" + std::to_string(std::random_device{}()) + "-" + info->name());
    fs::remove_all(dir_);
    options_.cacheDirectory = dir_ / "nested";  // created on demand
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Reads geometry_ and options_ afresh on each call, so a test that changes options_ must do so
  // before building.
  NavMeshBuildResult Build(const NavMeshBuildSettings& settings = {}) {
    return NavMesh::Build(geometry_, settings, options_);
  }

  fs::path dir_;
  NavMeshOptions options_;
  NavGeometry geometry_ = Arena();
};

// The first build finds no file, bakes and writes; the second must load what the first wrote and
// leave the file alone.
TEST_F(NavMeshCache, SecondBuildLoadsTheSameMeshFromTheCache) {
  const NavMeshBuildResult first = Build();
  ASSERT_TRUE(first.IsOk()) << first.error;
  EXPECT_FALSE(first.report.loadedFromCache);
  EXPECT_TRUE(first.report.wroteCache);
  // A missing file is an ordinary miss and leaves no message. Messages are kept for files that
  // were refused or could not be written.
  EXPECT_TRUE(first.report.cacheMessage.empty()) << first.report.cacheMessage;
  EXPECT_EQ(first.report.cacheFile, NavMesh::CacheFilePath(options_.cacheDirectory, geometry_, {}));
  EXPECT_TRUE(fs::exists(first.report.cacheFile));

  const NavMeshBuildResult second = Build();
  ASSERT_TRUE(second.IsOk()) << second.error;
  EXPECT_TRUE(second.report.loadedFromCache);
  // The mesh carries a report of its own, which has to agree with the one in the build result.
  EXPECT_TRUE(second.mesh->Report().loadedFromCache);
  EXPECT_FALSE(second.report.wroteCache);
  EXPECT_TRUE(second.report.cacheMessage.empty()) << second.report.cacheMessage;
  EXPECT_EQ(second.report.tileCount, first.report.tileCount);
  EXPECT_EQ(second.report.polygonCount, first.report.polygonCount);
  ExpectSameTriangulation(*first.mesh, *second.mesh);

  // The loaded mesh answers queries exactly like the baked one, and still carves obstacles (the
  // cache keeps the layers the tile cache rebuilds from).
  NavPath a, b;
  // The straight line at z = 0 runs into the wall at x = 5, so both meshes have to find a real
  // detour and the corner comparison covers more than two end points.
  EXPECT_EQ(first.mesh->CalculatePath({-15, 0, 0}, {15, 0, 0}, a), NavPathStatus::Complete);
  EXPECT_EQ(second.mesh->CalculatePath({-15, 0, 0}, {15, 0, 0}, b), NavPathStatus::Complete);
  EXPECT_EQ(a.corners, b.corners);
  // The point under the new obstacle is sampled before and after Update, which proves that the
  // hole comes from the obstacle and was not already in the loaded mesh.
  const NavObstacleId ob = second.mesh->AddObstacle({.centre = {12, 1, 12}, .halfExtents = {2, 1, 2}});
  ASSERT_TRUE(ob.IsSet());
  EXPECT_TRUE(second.mesh->SamplePosition({12, 0, 12}, 0.3f).has_value());
  second.mesh->Update(0.0f);
  EXPECT_FALSE(second.mesh->SamplePosition({12, 0, 12}, 0.3f).has_value());
}

// The file name must depend on the settings and on the contents of the geometry. Moving one vertex
// by 1 cm is enough to change it, while a separately built but equal arena maps to the same path.
TEST_F(NavMeshCache, OtherSettingsOrGeometryUseAnotherFile) {
  NavMeshBuildSettings narrow;
  narrow.agentRadius = 0.5f;
  NavGeometry moved = geometry_;
  moved.vertices[0].x += 0.01f;
  const fs::path base = NavMesh::CacheFilePath(options_.cacheDirectory, geometry_, {});
  EXPECT_NE(base, NavMesh::CacheFilePath(options_.cacheDirectory, geometry_, narrow));
  EXPECT_NE(base, NavMesh::CacheFilePath(options_.cacheDirectory, moved, {}));
  EXPECT_EQ(base, NavMesh::CacheFilePath(options_.cacheDirectory, Arena(), {}));

  // The default build comes first so that the directory already holds a file the narrow build
  // could wrongly pick up.
  ASSERT_TRUE(Build().IsOk());
  const NavMeshBuildResult other = Build(narrow);
  ASSERT_TRUE(other.IsOk()) << other.error;
  EXPECT_FALSE(other.report.loadedFromCache);
}

// One way to damage a cache file: apply edits the whole file in memory, and reason is text the
// refusal must contain.
struct Corruption {
  const char* name;
  std::function<void(std::vector<char>&)> apply;
  const char* reason;  // part of the message
};

// GoogleTest finds this overload by argument lookup and prints the case name in place of raw
// object bytes.
void PrintTo(const Corruption& c, std::ostream* os) { *os << c.name; }

class NavMeshCacheCorruption : public NavMeshCache, public testing::WithParamInterface<Corruption> {};

// Build, damage the file, build again, then build a third time. The second build must refuse the
// file, bake the same mesh and overwrite the damage.
TEST_P(NavMeshCacheCorruption, IsIgnoredRebuiltAndReplaced) {
  const NavMeshBuildResult first = Build();
  ASSERT_TRUE(first.IsOk()) << first.error;
  std::vector<char> bytes = ReadAll(first.report.cacheFile);
  // The size makes the edits meaningful: resize(20) really shortens the file, the fixed offsets up
  // to 8 exist, and the middle byte is at least number 500.
  ASSERT_GT(bytes.size(), 1000u);
  GetParam().apply(bytes);
  WriteAll(first.report.cacheFile, bytes);

  const NavMeshBuildResult second = Build();
  ASSERT_TRUE(second.IsOk()) << second.error;
  EXPECT_FALSE(second.report.loadedFromCache);
  EXPECT_NE(second.report.cacheMessage.find(first.report.cacheFile.string()), std::string::npos)
      << second.report.cacheMessage;
  EXPECT_NE(second.report.cacheMessage.find(GetParam().reason), std::string::npos) << second.report.cacheMessage;
  EXPECT_TRUE(second.report.wroteCache);
  ExpectSameTriangulation(*first.mesh, *second.mesh);

  // Only a load here proves that the second build put a usable file in place of the damaged one.
  const NavMeshBuildResult third = Build();
  ASSERT_TRUE(third.IsOk()) << third.error;
  EXPECT_TRUE(third.report.loadedFromCache) << third.report.cacheMessage;
}

// The expected reasons also pin the order of the checks. An all-zero file must be refused for its
// magic, and a file one byte short for its payload length before any checksum is compared.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshCacheCorruption,
    testing::Values(Corruption{"FlippedPayloadByte", [](auto& b) { b[b.size() / 2] ^= 0x5a; }, "checksum"},
                    Corruption{"LastByteCut", [](auto& b) { b.pop_back(); }, "payload"},
                    Corruption{"CutInsideHeader", [](auto& b) { b.resize(20); }, "truncated header"},
                    Corruption{"Empty", [](auto& b) { b.clear(); }, "truncated header"},
                    Corruption{"WrongMagic", [](auto& b) { b[0] = 'X'; }, "magic"},
                    Corruption{"OlderFormat", [](auto& b) { b[4] = 0; }, "format version"},
                    Corruption{"OtherInput", [](auto& b) { b[8] ^= 1; }, "other geometry"},
                    Corruption{"Zeros", [](auto& b) { std::fill(b.begin(), b.end(), 0); }, "magic"}),
    [](const testing::TestParamInfo<Corruption>& info) { return std::string(info.param.name); });

TEST_F(NavMeshCache, ValidFileForOtherInputIsStale) {
  // A file renamed over another input's cache name passes every integrity check but the key.
  NavMeshBuildSettings narrow;
  narrow.agentRadius = 0.5f;
  const NavMeshBuildResult other = Build(narrow);
  ASSERT_TRUE(other.IsOk()) << other.error;
  // Only the narrow file exists at this point. That matters because copy_file throws when its
  // target is already there.
  const fs::path mine = NavMesh::CacheFilePath(options_.cacheDirectory, geometry_, {});
  fs::copy_file(other.report.cacheFile, mine);
  const NavMeshBuildResult r = Build();
  ASSERT_TRUE(r.IsOk()) << r.error;
  EXPECT_FALSE(r.report.loadedFromCache);
  EXPECT_NE(r.report.cacheMessage.find("other geometry or settings"), std::string::npos) << r.report.cacheMessage;
}

// An ordinary file stands where a parent directory would be needed, so writing fails whatever the
// user's permissions. The mesh must still be returned, with the message naming the path.
TEST_F(NavMeshCache, UnwritableDirectoryStillBuilds) {
  fs::create_directories(dir_);
  WriteAll(dir_ / "file", {'x'});
  options_.cacheDirectory = dir_ / "file" / "below";  // a directory cannot live under a file
  const NavMeshBuildResult r = Build();
  ASSERT_TRUE(r.IsOk()) << r.error;
  EXPECT_FALSE(r.report.wroteCache);
  EXPECT_NE(r.report.cacheMessage.find((dir_ / "file").string()), std::string::npos) << r.report.cacheMessage;
}

}  // namespace
}  // namespace rb
