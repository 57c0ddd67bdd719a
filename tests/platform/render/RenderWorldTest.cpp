/*
 * Drives a RenderWorld directly, with no engine or backend, and checks what it stores, what it
 * refuses and what it logs. Objects are created first and then reached through the returned ids,
 * which every later setter, lookup and Destroy call takes. Refused calls return false or an unset
 * id and leave the stored state as it was. The texture tests also play the backend's part by
 * calling LetPixelsGo with the revision it would have uploaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "LogCapture.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderWorld.h"

namespace rb {
namespace {

class RenderWorldTest : public ::testing::Test {
 protected:
  // Declared before the world, so it is constructed first and destroyed last and is there for the
  // world's whole life.
  test::LogCapture log_;
  RenderWorld world_;
};

TEST_F(RenderWorldTest, DestroyedIdsStayStaleWhenTheirSlotIsReused) {
  const MeshId mesh = world_.CreateMesh(MakeBox());
  const MaterialId material = world_.CreateMaterial({});
  const InstanceId first = world_.CreateInstance({mesh, material});
  ASSERT_TRUE(world_.IsValid(first));
  EXPECT_TRUE(world_.Destroy(first));
  const InstanceId second = world_.CreateInstance({mesh, material});
  // Equal indices show that the index alone cannot tell the two instances apart. The rest of the
  // id has to.
  EXPECT_EQ(second.index, first.index);  // The slot is reused...
  EXPECT_FALSE(world_.IsValid(first));   // ...but the old id does not reach the new instance.
  EXPECT_TRUE(world_.IsValid(second));
  EXPECT_EQ(world_.InstanceCount(), 1u);

  // The stale id points at the slot now held by the second instance, so a missing check would
  // switch off the wrong one.
  EXPECT_FALSE(world_.SetEnabled(first, false));
  EXPECT_TRUE(world_.FindInstance(second)->enabled);
  EXPECT_FALSE(world_.Destroy(first));
  EXPECT_TRUE(log_.Said("stale"));
  EXPECT_FALSE(InstanceId{}.IsSet());
  EXPECT_FALSE(world_.IsValid(InstanceId{}));
}

TEST_F(RenderWorldTest, InstanceSettersChangeOnlyTheirField) {
  // An instance may start without a mesh or material. The setters below fill them in.
  const InstanceId id = world_.CreateInstance({});
  const MeshId mesh = world_.CreateMesh(MakeSphere());
  const MaterialId material = world_.CreateMaterial({.color = {1, 0, 0, 1}});
  const glm::mat4 moved = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3));
  EXPECT_TRUE(world_.SetMesh(id, mesh));
  EXPECT_TRUE(world_.SetMaterial(id, material));
  EXPECT_TRUE(world_.SetTransform(id, moved));
  EXPECT_TRUE(world_.SetShadowMode(id, ShadowMode::ShadowsOnly));
  EXPECT_TRUE(world_.SetEnabled(id, false));
  // Read only after all the setters ran, so a setter that overwrote another's field would show up
  // here.
  const InstanceDesc& d = *world_.FindInstance(id);
  EXPECT_EQ(d.mesh, mesh);
  EXPECT_EQ(d.material, material);
  EXPECT_EQ(d.transform, moved);
  EXPECT_EQ(d.shadowMode, ShadowMode::ShadowsOnly);
  EXPECT_FALSE(d.enabled);
  // Successful calls log nothing.
  EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(RenderWorldTest, RejectsBadValuesAndSaysWhy) {
  glm::mat4 broken(1.0f);
  // Column 3, row 1 is the y of the translation. One bad element is enough for the whole matrix to
  // be refused.
  broken[3][1] = NAN;
  const InstanceId id = world_.CreateInstance({});
  EXPECT_FALSE(world_.CreateInstance({.transform = broken}).IsSet());
  EXPECT_FALSE(world_.SetTransform(id, broken));
  EXPECT_EQ(world_.FindInstance(id)->transform, glm::mat4(1.0f));
  EXPECT_TRUE(log_.Said("transform is not finite"));

  MeshData bad = MakeBox();
  // Adds a whole triangle, so the index count stays a multiple of 3 and only the range check can
  // fail.
  bad.indices.insert(bad.indices.end(), {0, 1, 999});
  EXPECT_FALSE(world_.CreateMesh(bad).IsSet());
  EXPECT_TRUE(log_.Said("out of range"));
  // The typed null pointer picks the shared_ptr overload, which must answer with an unset id.
  EXPECT_FALSE(world_.CreateMesh(std::shared_ptr<const MeshData>()).IsSet());

  EXPECT_FALSE(world_.CreateMaterial({.color = {NAN, 0, 0, 1}}).IsSet());

  // A copy, so the comparison after the refused calls is with the old value and not with the
  // world's own.
  const SunLight before = world_.Sun();
  EXPECT_FALSE(world_.SetSun({.direction = {0, 0, 0}}));
  EXPECT_FALSE(world_.SetSun({.intensity = -1.0f}));
  EXPECT_EQ(world_.Sun().direction, before.direction);
  // Any non-zero length is accepted and the direction is stored normalised: (0, -2, 0) becomes (0,
  // -1, 0).
  EXPECT_TRUE(world_.SetSun({.direction = {0, -2, 0}}));
  EXPECT_FLOAT_EQ(world_.Sun().direction.y, -1.0f);

  EXPECT_FALSE(world_.SetFog({.mode = FogMode::Linear, .start = 10, .end = 5}));
  EXPECT_FALSE(world_.SetFog({.mode = FogMode::Exponential, .density = -0.1f}));
  EXPECT_TRUE(world_.SetFog({.mode = FogMode::Exponential, .density = 0.05f}));
  EXPECT_EQ(world_.GetFog().mode, FogMode::Exponential);
}

TEST_F(RenderWorldTest, TexturesCheckSizeAndUpdateBlocks) {
  // The default format takes 4 bytes per texel, so 2 x 2 needs 16 and this is one byte short.
  EXPECT_FALSE(world_.CreateTexture({.width = 2, .height = 2, .pixels = std::vector<std::uint8_t>(15)}).IsSet());
  EXPECT_TRUE(log_.Said("needs 16"));
  EXPECT_FALSE(world_.CreateTexture({.width = 0, .height = 2}).IsSet());

  const TextureId id = world_.CreateTexture(
      {.width = 4, .height = 3, .format = TextureFormat::R8, .pixels = std::vector<std::uint8_t>(12, 0)});
  ASSERT_TRUE(world_.IsValid(id));
  const std::uint32_t revision = world_.FindTexture(id)->revision;
  const std::vector<std::uint8_t> block{1, 2, 3, 4};
  ASSERT_TRUE(world_.UpdateTextureRegion(id, 1, 1, 2, 2, block));
  // Rows are 4 bytes wide, so the block at (1, 1) starts at byte 4 + 1 = 5 and its second row at 8
  // + 1 = 9. The bytes around it must stay 0.
  const std::vector<std::uint8_t> expected{0, 0, 0, 0, 0, 1, 2, 0, 0, 3, 4, 0};
  EXPECT_EQ(world_.FindTexture(id)->desc.pixels, expected);
  EXPECT_GT(world_.FindTexture(id)->revision, revision);

  log_.Clear();
  // Columns 3 and 4 are asked for, but the last column is 3. The block is refused whole, not
  // clipped.
  EXPECT_FALSE(world_.UpdateTextureRegion(id, 3, 1, 2, 2, block));
  EXPECT_TRUE(log_.Said("leaves the 4 x 3 texture"));
  EXPECT_FALSE(world_.UpdateTextureRegion(id, 0, 0, 2, 2, std::vector<std::uint8_t>(3)));
  EXPECT_FALSE(world_.UpdateTexture(id, std::vector<std::uint8_t>(11)));
  EXPECT_TRUE(world_.UpdateTexture(id, std::vector<std::uint8_t>(12, 9)));
  EXPECT_EQ(world_.FindTexture(id)->desc.pixels, std::vector<std::uint8_t>(12, 9));
}

TEST_F(RenderWorldTest, TexturePixelsGoOnlyWhenNotKeptAndLaterBlocksWaitForTheBackend) {
  const auto r8 = [](int w, int h, bool mipmaps) {
    return TextureDesc{.width = w, .height = h, .format = TextureFormat::R8, .mipmaps = mipmaps,
                       .pixels = std::vector<std::uint8_t>(static_cast<std::size_t>(w * h), 7)};
  };
  const TextureId id = world_.CreateTexture(r8(4, 2, false));
  // Stands for the revision a backend has uploaded. LetPixelsGo frees only what that revision
  // covers.
  const std::uint32_t uploaded = world_.FindTexture(id)->revision;
  // Kept by default: a backend's upload frees nothing.
  world_.LetPixelsGo(id, uploaded);
  EXPECT_TRUE(world_.FindTexture(id)->pixelsKept);
  EXPECT_EQ(world_.FindTexture(id)->desc.pixels.size(), 8u);

  world_.SetKeepTexturePixels(false);
  world_.LetPixelsGo(id, uploaded + 1);  // A revision the texture never had: not held yet.
  EXPECT_TRUE(world_.FindTexture(id)->pixelsKept);
  world_.LetPixelsGo(id, uploaded);
  ASSERT_FALSE(world_.FindTexture(id)->pixelsKept);
  EXPECT_TRUE(world_.FindTexture(id)->desc.pixels.empty());
  EXPECT_EQ(world_.FindTexture(id)->desc.width, 4);  // The size and format stay for the backend.

  // Later changes are kept as blocks, in order, each with the revision it made.
  ASSERT_TRUE(world_.UpdateTextureRegion(id, 1, 0, 2, 1, std::vector<std::uint8_t>{1, 2}));
  ASSERT_TRUE(world_.UpdateTextureRegion(id, 0, 1, 1, 1, std::vector<std::uint8_t>{3}));
  EXPECT_FALSE(world_.UpdateTextureRegion(id, 3, 1, 2, 1, std::vector<std::uint8_t>{4, 5}));  // Still checked.
  const TextureEntry& t = *world_.FindTexture(id);
  // The refused block was not queued, so just the two valid ones wait.
  ASSERT_EQ(t.blocks.size(), 2u);
  EXPECT_EQ(t.blocks[0].pixels, (std::vector<std::uint8_t>{1, 2}));
  EXPECT_EQ(t.blocks[0].x, 1);
  EXPECT_EQ(t.blocks[1].revision, t.revision);
  EXPECT_EQ(t.blocks[0].revision + 1, t.blocks[1].revision);
  EXPECT_TRUE(t.desc.pixels.empty());

  // The backend has the first block: only the second waits.
  world_.LetPixelsGo(id, t.blocks[0].revision);
  // Blocks up to and including the given revision are dropped, and the newer one stays.
  ASSERT_EQ(world_.FindTexture(id)->blocks.size(), 1u);
  EXPECT_EQ(world_.FindTexture(id)->blocks[0].pixels, std::vector<std::uint8_t>{3});
  world_.LetPixelsGo(id, world_.FindTexture(id)->revision);
  EXPECT_TRUE(world_.FindTexture(id)->blocks.empty());

  // A mip chain cannot be mended from a block, so such a texture refuses one once its pixels went.
  const TextureId mipmapped = world_.CreateTexture(r8(4, 4, true));
  // Keeping pixels is still switched off, so this frees them at once.
  world_.LetPixelsGo(mipmapped, world_.FindTexture(mipmapped)->revision);
  log_.Clear();
  EXPECT_FALSE(world_.UpdateTextureRegion(mipmapped, 0, 0, 1, 1, std::vector<std::uint8_t>{1}));
  EXPECT_TRUE(log_.Said("mipmapped"));
  EXPECT_TRUE(world_.FindTexture(mipmapped)->blocks.empty());
}

TEST_F(RenderWorldTest, FirstCameraIsActiveUntilAnotherIsChosen) {
  EXPECT_FALSE(world_.ActiveCamera().IsSet());
  const CameraId a = world_.CreateCamera({});
  const CameraId b = world_.CreateCamera({.position = {0, 0, -5}});
  // The first camera became active by being created. Creating the second did not take over.
  EXPECT_EQ(world_.ActiveCamera(), a);
  EXPECT_TRUE(world_.SetActiveCamera(b));
  EXPECT_EQ(world_.ActiveCamera(), b);
  EXPECT_TRUE(world_.Destroy(b));
  // Destroying the active camera does not fall back to the one that is left. Another has to be
  // chosen.
  EXPECT_FALSE(world_.ActiveCamera().IsSet());
  EXPECT_FALSE(world_.SetActiveCamera(b));
  EXPECT_FALSE(world_.CreateCamera({.fieldOfViewDegrees = 0.0f}).IsSet());
  EXPECT_FALSE(world_.SetCamera(a, {.nearClip = -1.0f}));
  // The camera is gone, so the result is an empty optional and not a made-up point.
  EXPECT_FALSE(world_.WorldToViewport(b, {0, 0, 1}).has_value());
}

TEST_F(RenderWorldTest, ProjectionsUseTheScreenAspect) {
  world_.SetScreenSize({1000, 500});
  const CameraId cam = world_.CreateCamera({.fieldOfViewDegrees = 90.0f});
  // 90° vertical on a 2:1 screen: the right edge at depth 1 is 2 across.
  const glm::vec3 v = *world_.WorldToViewport(cam, {2, 0, 1});
  EXPECT_NEAR(v.x, 1.0f, 1e-5f);
  // The point lies at half the viewport's height, so (1, 0.5) becomes 1 * 1000 and 0.5 * 500
  // pixels.
  const glm::vec3 s = world_.ViewportToScreen(v);
  EXPECT_NEAR(s.x, 1000.0f, 1e-3f);
  EXPECT_NEAR(s.y, 250.0f, 1e-3f);
  // The middle pixel looks straight along the default camera's +z.
  const Ray ray = *world_.ScreenToRay(cam, {500, 250});
  EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5f);
  world_.SetScreenSize({0, -3});
  // Each axis is raised to at least 1, which keeps the aspect ratio from dividing by zero.
  EXPECT_EQ(world_.ScreenSize(), glm::ivec2(1, 1));
}

TEST_F(RenderWorldTest, QualityLevelsSwitchShadowsAndMultisampling) {
  EXPECT_EQ(world_.QualityLevel(), 1);
  EXPECT_TRUE(world_.Quality().shadows);
  EXPECT_EQ(world_.Quality().msaaSamples, 4);
  world_.SetQualityLevel(0);
  EXPECT_FALSE(world_.Quality().shadows);
  EXPECT_EQ(world_.Quality().msaaSamples, 1);
  EXPECT_LT(world_.Quality().resolutionScale, 1.0f);
  world_.SetQualityLevel(7);
  // A level above the range ends up at 1 and not at 7.
  EXPECT_EQ(world_.QualityLevel(), 1);
  // Out-of-range settings are corrected, not refused: 64 samples become 16 and a scale of 3
  // becomes 1.
  world_.SetQualitySettings({.shadows = true, .msaaSamples = 64, .resolutionScale = 3.0f, .shadowMapSize = 0});
  EXPECT_EQ(world_.Quality().msaaSamples, 16);
  EXPECT_FLOAT_EQ(world_.Quality().resolutionScale, 1.0f);
  EXPECT_FALSE(world_.Quality().shadows);  // No map, no shadows.
}

TEST_F(RenderWorldTest, OverlayHookFillsABatchForTheScreen) {
  world_.SetScreenSize({800, 600});
  OverlayBatch batch;
  world_.BuildOverlay(batch);
  // With no callback set, building the overlay leaves the batch empty.
  EXPECT_TRUE(batch.Commands().empty());
  int calls = 0;
  world_.SetOverlayCallback([&](OverlayBatch& b) {
    ++calls;
    EXPECT_EQ(b.ScreenSize(), glm::ivec2(800, 600));
    b.DrawQuad({0, 0}, {10, 10}, {1, 1, 1, 1});
  });
  world_.BuildOverlay(batch);
  world_.BuildOverlay(batch);  // Each frame starts from an empty batch.
  EXPECT_EQ(calls, 2);
  // One quad is two triangles, so 6 indices. Without the reset between builds there would be 12.
  EXPECT_EQ(batch.Indices().size(), 6u);
}

}  // namespace
}  // namespace rb
