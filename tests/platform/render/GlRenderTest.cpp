// Drawing tests on a real GL context. They skip without a display; CTest's render_screenshot
// runs them under xvfb-run on Mesa's software rasteriser.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <set>

#include <glm/gtc/matrix_transform.hpp>

#include "LogCapture.h"
#include "TestScene.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/RendererFactory.h"
#include "platform/window/Window.h"

namespace rb {
namespace {

constexpr glm::ivec2 kScreen{1280, 720};

// One hidden window serves the whole suite, because its GL context is what the renderers need,
// while each test gets a fresh renderer and its own log capture. A test fills renderer_->World(),
// calls Draw and checks the pixels or the stats. With no display window_ stays null and SetUp
// skips each test.
class GlRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!Window::IsDisplayAvailable()) return;
    RenderStatus status;
    window_ = Window::Open({.title = "render test", .width = 320, .height = 180, .vsync = false, .hidden = true}, status);
    ASSERT_NE(window_, nullptr) << status.error;
  }
  // The window closes before later suites run; the RendererFactory test relies on no context being
  // current by then.
  static void TearDownTestSuite() { window_.reset(); }

  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no display: the GL cases run under xvfb-run (ctest -R render_screenshot)";
    window_->MakeCurrent();
    renderer_ = CreateRenderer(true);
    // CreateRenderer falls back to the null renderer when GL fails, so without this check the
    // drawing tests would go on against a backend that has no picture.
    ASSERT_EQ(renderer_->Backend(), RendererBackend::OpenGl) << "a display is there, so GL must start";
    renderer_->World().SetScreenSize(kScreen);
  }
  void TearDown() override {
    // The renderer goes first, so that GL errors raised while it is destroyed are still caught by
    // the check. The message after << is evaluated only on failure, when Said has found a line and
    // front() is therefore valid. A skipped test also comes through here, with renderer_ null.
    renderer_.reset();
    EXPECT_FALSE(log_.Said("OpenGL error")) << log_.Lines().front();
  }

  Image Draw(FrameStats* stats = nullptr) {
    const FrameStats s = renderer_->Render();
    if (stats) *stats = s;
    Image image;
    const RenderStatus read = renderer_->ReadFrame(image);
    EXPECT_TRUE(read.IsOk()) << read.error;
    return image;
  }
  glm::vec2 ScreenOf(CameraId cam, const glm::vec3& world) const {
    // The camera must exist, because the result of WorldToViewport is dereferenced here.
    // Converting to vec2 drops the depth.
    return glm::vec2(renderer_->World().ViewportToScreen(*renderer_->World().WorldToViewport(cam, world)));
  }

  static std::unique_ptr<Window> window_;
  test::LogCapture log_;
  std::unique_ptr<IRenderer> renderer_;
};

std::unique_ptr<Window> GlRender::window_;

std::size_t DistinctColors(const Image& image) {
  // Five bits a channel, so dithering noise does not count as variety.
  std::set<std::uint32_t> colors;
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    // Each channel loses its low three bits and the rest pack into 15 bits: (255, 128, 7) becomes
    // 31, 16 and 0, or 31 << 10 | 16 << 5 = 32256. Alpha is ignored.
    colors.insert((image.rgba[i] >> 3) << 10 | (image.rgba[i + 1] >> 3) << 5 | (image.rgba[i + 2] >> 3));
  }
  return colors.size();
}

// Scales a colour to unit length, so that two colours compare by hue rather than brightness. Black
// is returned as it is, since normalising it would divide by zero and give NaN.
glm::vec3 Direction(const glm::vec3& c) { return glm::length(c) > 0.0f ? glm::normalize(c) : c; }

TEST_F(GlRender, TestSceneShowsEveryPrimitiveLitAndShadowed) {
  RenderWorld& world = renderer_->World();
  const test::TestScene scene = test::BuildTestScene(world);
  test::AdvanceTestScene(world, scene, 40);
  FrameStats stats;
  const Image image = Draw(&stats);
  const std::filesystem::path shot = std::filesystem::current_path() / "render_test_scene.png";
  ASSERT_TRUE(SavePng(image, shot.string()).IsOk());
  std::cout << "screenshot: " << shot.string() << "\n";

  ASSERT_EQ(image.width, kScreen.x);
  ASSERT_EQ(image.height, kScreen.y);
  EXPECT_GT(DistinctColors(image), 200u) << "a blank or flat picture";

  // Each primitive shows up where the camera projects it, in its own hue.
  for (const test::ColorProbe& probe : scene.primitives) {
    SCOPED_TRACE(probe.name);
    const glm::vec3 seen = Direction(test::MeanColor(image, ScreenOf(scene.camera, probe.world)));
    const test::ColorProbe* nearest = nullptr;
    // The dot product of two unit colours cannot fall below −1, so the first probe beats −2 and
    // nearest is set before it is used.
    float best = -2.0f;
    for (const test::ColorProbe& other : scene.primitives) {
      const float similarity = glm::dot(seen, Direction(other.color));
      if (similarity > best) {
        best = similarity;
        nearest = &other;
      }
    }
    EXPECT_EQ(nearest->name, probe.name);
    // The best match must also be close: a cosine of 0.95 allows about 18° between the two colour
    // directions.
    EXPECT_GT(best, 0.95f);
  }

  const float shadowed = test::Luma(test::MeanColor(image, ScreenOf(scene.camera, scene.shadowedFloor), 4));
  const float lit = test::Luma(test::MeanColor(image, ScreenOf(scene.camera, scene.litFloor), 4));
  EXPECT_LT(shadowed, lit * 0.75f) << "the slab's shadow is missing (shadowed " << shadowed << ", lit " << lit << ")";
  EXPECT_GT(shadowed, lit * 0.25f) << "shadows should be soft-filled by the sky, not black";

  EXPECT_EQ(stats.trailsDrawn, 1);
  EXPECT_EQ(stats.particlesDrawn, 60);
  EXPECT_GT(stats.shadowCasters, 6);
  // The additive burst brightens the floor behind it.
  const float burst = test::Luma(test::MeanColor(image, ScreenOf(scene.camera, scene.burstCenter), 6));
  EXPECT_GT(burst, lit);
}

TEST_F(GlRender, LowQualityDrawsNoShadows) {
  RenderWorld& world = renderer_->World();
  // Level 0 draws no shadows, so the two floor points that differ in the test above should look
  // alike here.
  world.SetQualityLevel(0);
  const test::TestScene scene = test::BuildTestScene(world);
  FrameStats stats;
  const Image image = Draw(&stats);
  EXPECT_EQ(stats.shadowCasters, 0);
  const float shadowed = test::Luma(test::MeanColor(image, ScreenOf(scene.camera, scene.shadowedFloor), 4));
  const float lit = test::Luma(test::MeanColor(image, ScreenOf(scene.camera, scene.litFloor), 4));
  EXPECT_NEAR(shadowed, lit, 0.05f);
  // Still the full picture size, drawn from a smaller 3D target.
  EXPECT_EQ(image.width, kScreen.x);
}

TEST_F(GlRender, OverlayDrawsTexturesUprightInsideItsScissor) {
  RenderWorld& world = renderer_->World();
  world.SetScreenSize({200, 100});
  // A 2 × 2 alpha mask: top row opaque, bottom row clear.
  const TextureId mask = world.CreateTexture({.width = 2, .height = 2, .format = TextureFormat::R8,
                                              .filter = TextureFilter::Nearest, .pixels = {255, 255, 0, 0}});
  const TextureId red = world.CreateTexture({.width = 1, .height = 1, .pixels = {255, 0, 0, 255}});
  world.SetOverlayCallback([&](OverlayBatch& b) {
    b.DrawQuad({0, 0}, {100, 100}, {0.0f, 1.0f, 0.0f, 1.0f}, mask);
    // Set after the green quad, so it limits only the red one, and given as x, y, width and
    // height. Red is asked for from x = 100 to 200 but shows only up to 150, hence 125 samples red
    // and 190 the backdrop.
    b.SetScissor({100, 0, 50, 100});
    b.DrawQuad({100, 0}, {200, 100}, {1, 1, 1, 1}, red);
  });
  FrameStats stats;
  const Image image = Draw(&stats);
  ASSERT_EQ(image.width, 200);  // The frame follows the screen size.
  ASSERT_EQ(image.height, 100);
  EXPECT_EQ(stats.overlayCommands, 2);
  // y counts upward and the first two mask bytes are the top row, so the opaque half covers y from
  // 50 to 100 and the clear half 0 to 50. A flipped texture would swap the two samples.
  const auto at = [&](int x, int yUp) { return test::MeanColor(image, glm::vec2(x, yUp), 0); };
  const glm::vec3 background = at(190, 50);  // Outside the scissor: the plain backdrop.
  EXPECT_GT(at(50, 75).g, 0.95f);            // Top half of the mask: green.
  EXPECT_LT(at(50, 75).r, 0.05f);
  EXPECT_NEAR(at(50, 25).g, background.g, 0.02f);  // Bottom half: see-through.
  EXPECT_GT(at(125, 50).r, 0.95f);                 // Red inside the scissor.
  EXPECT_LT(at(125, 50).g, 0.05f);
  EXPECT_LT(background.r, 0.9f);
}

TEST_F(GlRender, ReplacedMeshesAndTexturesAreUploadedAgain) {
  RenderWorld& world = renderer_->World();
  world.SetScreenSize({160, 160});
  (void)world.SetFog({.mode = FogMode::Off});
  const CameraId cam = world.CreateCamera({.fieldOfViewDegrees = 40.0f, .position = {0, 0, -5}});
  const MeshId box = world.CreateMesh(MakeBox(glm::vec3(2.0f)));
  // White emission makes the box bright whichever way its faces point, so the corner's brightness
  // tells only whether something is drawn there.
  const MaterialId white = world.CreateMaterial({.color = {1, 1, 1, 1}, .emission = {1, 1, 1, 1}});
  const InstanceId id = world.CreateInstance({box, white});
  // The box's corner region, which a sphere of the same size leaves empty.
  const glm::vec2 corner = ScreenOf(cam, {0.9f, 0.9f, -1.0f});
  const glm::vec3 withBox = test::MeanColor(Draw(), corner, 1);

  ASSERT_TRUE(world.Destroy(box));
  const MeshId sphere = world.CreateMesh(MakeSphere(1.0f, 24, 16));
  ASSERT_EQ(sphere.index, box.index);  // Same slot, new generation: the GPU copy must not be reused.
  ASSERT_TRUE(world.SetMesh(id, sphere));
  const glm::vec3 withSphere = test::MeanColor(Draw(), corner, 1);
  EXPECT_GT(test::Luma(withBox), 0.9f);
  EXPECT_LT(test::Luma(withSphere), test::Luma(withBox) - 0.2f);

  // A texture changed after its first upload is drawn with its new pixels.
  const TextureId tex = world.CreateTexture({.width = 1, .height = 1, .pixels = {255, 255, 255, 255}});
  // This replaces the whole material and leaves out the white emission, so that the texture can
  // decide the brightness at the centre.
  ASSERT_TRUE(world.SetMaterial(white, {.color = {1, 1, 1, 1}, .texture = tex}));
  const glm::vec2 center = ScreenOf(cam, {0, 0, -1});
  const float before = test::Luma(test::MeanColor(Draw(), center, 1));
  // The texture keeps its handle, so the renderer has to notice new contents rather than a new id.
  ASSERT_TRUE(world.UpdateTexture(tex, std::vector<std::uint8_t>{0, 0, 0, 255}));
  const float after = test::Luma(test::MeanColor(Draw(), center, 1));
  EXPECT_LT(after, before * 0.3f);
}

TEST_F(GlRender, TexturesWhosePixelsWentStillTakeTheirLaterBlocks) {
  RenderWorld& world = renderer_->World();
  world.SetScreenSize({200, 100});
  world.SetKeepTexturePixels(false);
  // Two texels, both red; the quad shows the left one on its left half, the right one on the other.
  const TextureId page = world.CreateTexture({.width = 2, .height = 1, .filter = TextureFilter::Nearest,
                                              .pixels = {255, 0, 0, 255, 255, 0, 0, 255}});
  world.SetOverlayCallback([&](OverlayBatch& b) { b.DrawQuad({0, 0}, {200, 100}, {1, 1, 1, 1}, page); });
  const auto at = [](const Image& image, int x) { return test::MeanColor(image, glm::vec2(x, 50), 0); };
  EXPECT_GT(at(Draw(), 150).r, 0.95f);
  EXPECT_TRUE(world.FindTexture(page)->desc.pixels.empty()) << "uploaded, so the world's copy went";

  ASSERT_TRUE(world.UpdateTextureRegion(page, 1, 0, 1, 1, std::vector<std::uint8_t>{0, 255, 0, 255}));
  const Image after = Draw();
  EXPECT_GT(at(after, 150).g, 0.95f) << "the block reached the driver's copy";
  EXPECT_LT(at(after, 150).r, 0.05f);
  EXPECT_GT(at(after, 50).r, 0.95f) << "and the rest of it stayed as it was";
  EXPECT_TRUE(world.FindTexture(page)->blocks.empty()) << "the block went once uploaded";
}

TEST_F(GlRender, ScreenshotsWriteAPngOrNameTheFileThatFailed) {
  (void)test::BuildTestScene(renderer_->World());
  (void)renderer_->Render();
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "rb_render_shot.png";
  ASSERT_TRUE(SaveScreenshot(*renderer_, path.string()).IsOk());
  // The assertion above has to stop the test on failure, because file_size throws for a missing
  // file.
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
  std::filesystem::remove(path);
  const RenderStatus bad = SaveScreenshot(*renderer_, "/nonexistent-dir/shot.png");
  EXPECT_NE(bad.error.find("/nonexistent-dir/shot.png"), std::string::npos) << bad.error;
}

// Builds and advances the same scene on both backends, then compares the two worlds. The null
// renderer gets the fixture's screen size, because viewport positions depend on the aspect ratio
// and are compared exactly.
TEST_F(GlRender, BackendsKeepTheSameWorldState) {
  NullRenderer headless;
  headless.World().SetScreenSize(kScreen);
  int overlayCalls[2] = {0, 0};
  IRenderer* backends[2] = {renderer_.get(), &headless};
  test::TestScene scenes[2];
  for (int b = 0; b < 2; ++b) {
    RenderWorld& w = backends[b]->World();
    scenes[b] = test::BuildTestScene(w);
    // The callback runs in Render, after this loop has ended, so b is captured by value;
    // overlayCalls is captured by reference and outlives both renders.
    w.SetOverlayCallback([&overlayCalls, b](OverlayBatch& batch) {
      ++overlayCalls[b];
      batch.DrawQuad({10, 10}, {50, 50}, {1, 1, 1, 1});
    });
    test::AdvanceTestScene(w, scenes[b], 25);
  }
  const FrameStats gl = backends[0]->Render();
  const FrameStats null = backends[1]->Render();
  const RenderWorld& a = backends[0]->World();
  const RenderWorld& b = backends[1]->World();
  EXPECT_EQ(a.InstanceCount(), b.InstanceCount());
  EXPECT_EQ(a.LiveParticleCount(), b.LiveParticleCount());
  EXPECT_EQ(a.FindTrail(scenes[0].trail)->Points().size(), b.FindTrail(scenes[1].trail)->Points().size());
  EXPECT_EQ(gl.overlayCommands, null.overlayCommands);
  EXPECT_EQ(overlayCalls[0], 1);
  EXPECT_EQ(overlayCalls[1], 1);
  for (const glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(3, 1, 4), glm::vec3(-2, 0.5f, -20)}) {
    EXPECT_EQ(*a.WorldToViewport(scenes[0].camera, p), *b.WorldToViewport(scenes[1].camera, p));
  }
  Image image;
  EXPECT_FALSE(headless.ReadFrame(image).IsOk());
}

// Lit by nothing but its own glow, a wall 15 m away shows exactly how much fog lies between.
TEST_F(GlRender, FogOfEveryModeTintsAWallAsFarAsItIs) {
  RenderWorld& world = renderer_->World();
  world.SetScreenSize({160, 90});
  (void)world.SetSun({.intensity = 0.0f});
  (void)world.SetSky({.ambientIntensity = 0.0f});
  constexpr float kDistance = 15.0f;
  const CameraId cam = world.CreateCamera({.fieldOfViewDegrees = 40.0f});
  // With sun and ambient light at zero and a black base colour, the wall gives off only this
  // emission; other light would be counted as fog below. The wall is 0.2 thick and centred 0.1
  // beyond kDistance, which puts its near face at 15.
  const MaterialId glow = world.CreateMaterial({.color = {0, 0, 0, 1}, .emission = {0.3f, 0.3f, 0.3f, 1}});
  (void)world.CreateInstance({world.CreateMesh(MakeBox(glm::vec3(60.0f, 60.0f, 0.2f))), glow,
                              glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, kDistance + 0.1f})});
  const float wall = SrgbToLinear(0.3f);
  const float fog = SrgbToLinear(0.8f);  // Below the post pass's highlight shoulder.
  struct Case {
    const char* name;
    Fog fog;
    float expected;  // Share of fog colour at kDistance.
  };
  // At 15 m linear fog gives (15 − 5) / (25 − 5) = 0.5, exponential 1 − e^−0.75, about 0.53, and
  // squared 1 − e^−0.5625, about 0.43. The last case would reach (15 − 2) / 8 = 1.625, so it
  // checks that the share stops at 1.
  const Case cases[] = {
      {"off", {.mode = FogMode::Off}, 0.0f},
      {"linear", {.mode = FogMode::Linear, .start = 5.0f, .end = 25.0f}, 0.5f},
      {"exponential", {.mode = FogMode::Exponential, .density = 0.05f}, 1.0f - std::exp(-0.05f * kDistance)},
      {"exponential squared", {.mode = FogMode::ExponentialSquared, .density = 0.05f},
       1.0f - std::exp(-(0.05f * kDistance) * (0.05f * kDistance))},
      {"linear, all fog", {.mode = FogMode::Linear, .start = 2.0f, .end = 10.0f}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fog f = c.fog;
    f.color = {0.8f, 0.8f, 0.8f, 1.0f};
    (void)world.SetFog(f);
    const glm::vec3 seen = test::MeanColor(Draw(), ScreenOf(cam, {0.0f, 0.0f, kDistance}), 2);
    // Undoes the mix seen = wall + share · (fog − wall). The mix is one of linear light, so the
    // picture's sRGB value is converted first. With wall about 0.073 and fog about 0.604, a half
    // share is about 0.338.
    const float share = (SrgbToLinear(seen.g) - wall) / (fog - wall);
    EXPECT_NEAR(share, c.expected, 0.03f);
  }
}

// The sky goes behind everything at the far plane: its gradient where nothing covers it, none of
// it over an opaque box, half of it through a half-transparent black pane, and the horizon colour
// over a frame without a camera.
TEST_F(GlRender, SkyShowsWhereNothingOpaqueCoversIt) {
  RenderWorld& world = renderer_->World();
  const glm::ivec2 size{320, 180};
  world.SetScreenSize(size);
  (void)world.SetFog({.mode = FogMode::Off});
  (void)world.SetSun({.intensity = 0.0f});
  const SkyColors sky{.zenith = {0.2f, 0.4f, 0.8f, 1}, .horizon = {0.8f, 0.8f, 0.8f, 1}, .ambientIntensity = 0.0f};
  (void)world.SetSky(sky);
  const glm::vec2 centre = glm::vec2(size) * 0.5f;
  const float horizon = SrgbToLinear(sky.horizon.g);
  {
    SCOPED_TRACE("no camera");
    EXPECT_NEAR(SrgbToLinear(test::MeanColor(Draw(), centre).g), horizon, 0.01f);
  }

  const CameraId cam = world.CreateCamera({.fieldOfViewDegrees = 40.0f});
  const MeshId box = world.CreateMesh(MakeBox(glm::vec3(1.0f)));
  const MaterialId red = world.CreateMaterial({.color = {0, 0, 0, 1}, .emission = {0.7f, 0.1f, 0.1f, 1}});
  const MaterialId pane = world.CreateMaterial({.color = {0, 0, 0, 0.5f}, .blend = BlendMode::Transparent});
  (void)world.CreateInstance({box, red, glm::translate(glm::mat4(1.0f), {-2.0f, 0.0f, 10.0f})});
  (void)world.CreateInstance({box, pane, glm::scale(glm::translate(glm::mat4(1.0f), {2.0f, 0.0f, 10.0f}), {1.0f, 1.0f, 0.05f})});
  const Image image = Draw();

  // Straight ahead the view ray is level: the horizon colour (the gradient runs by the root of the
  // ray's height, so even half a pixel off level leans a little to the zenith). At the top edge
  // the ray climbs half the field of view, under the post pass's faint vignette.
  EXPECT_NEAR(SrgbToLinear(test::MeanColor(image, centre, 0).g), horizon, 0.03f);
  const float rise = std::sqrt(std::sin(glm::radians(20.0f)));
  const glm::vec3 top = test::MeanColor(image, {centre.x, static_cast<float>(size.y) - 1.0f}, 0);
  const glm::vec3 zenith(SrgbToLinear(sky.zenith.r), SrgbToLinear(sky.zenith.g), SrgbToLinear(sky.zenith.b));
  const glm::vec3 expectedTop = glm::mix(glm::vec3(horizon), zenith, rise) * 0.94f;
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(SrgbToLinear(top[c]), expectedTop[c], 0.03f) << "channel " << c;

  const glm::vec3 onBox = test::MeanColor(image, ScreenOf(cam, {-2.0f, 0.0f, 9.5f}), 2);
  EXPECT_NEAR(SrgbToLinear(onBox.r), SrgbToLinear(0.7f), 0.03f);
  EXPECT_NEAR(SrgbToLinear(onBox.b), SrgbToLinear(0.1f), 0.02f) << "sky shows through an opaque box";

  const float behindPane = SrgbToLinear(test::MeanColor(image, ScreenOf(cam, {2.0f, 0.0f, 10.0f}), 2).g);
  const float besidePane = SrgbToLinear(test::MeanColor(image, ScreenOf(cam, {3.5f, 0.0f, 10.0f}), 2).g);
  EXPECT_NEAR(behindPane, besidePane * 0.5f, 0.03f);
}

// Glows brighter than white roll off toward it along the post pass's shoulder (x up to 0.8, then
// 0.8 + 0.2 (x - 0.8) / (x - 0.6)) instead of clipping where the 3D target's range ends.
TEST_F(GlRender, HighlightsAboveWhiteRollOff) {
  RenderWorld& world = renderer_->World();
  world.SetScreenSize({320, 180});
  (void)world.SetFog({.mode = FogMode::Off});
  (void)world.SetSun({.intensity = 0.0f});
  (void)world.SetSky({.ambientIntensity = 0.0f});
  const CameraId cam = world.CreateCamera({.fieldOfViewDegrees = 40.0f});
  const MeshId box = world.CreateMesh(MakeBox(glm::vec3(1.0f)));
  const float emission = 0.7f;
  const float intensities[] = {1.0f, 2.0f, 4.0f};
  for (int i = 0; i < 3; ++i) {
    const MaterialId glow = world.CreateMaterial(
        {.color = {0, 0, 0, 1}, .emission = {emission, emission, emission, 1}, .emissionIntensity = intensities[i]});
    (void)world.CreateInstance({box, glow, glm::translate(glm::mat4(1.0f), {-2.0f + 2.0f * static_cast<float>(i), 0.0f, 10.0f})});
  }
  const Image image = Draw();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(intensities[i]);
    const float x = SrgbToLinear(emission) * intensities[i];
    const float expected = x <= 0.8f ? x : 0.8f + 0.2f * (x - 0.8f) / (x - 0.6f);
    const float seen = test::MeanColor(image, ScreenOf(cam, {-2.0f + 2.0f * static_cast<float>(i), 0.0f, 9.5f}), 2).g;
    EXPECT_NEAR(SrgbToLinear(seen), expected, 0.02f);
  }
}

// Counts pixels part way between a dark bar and the bright wall behind it: an aliased edge has
// none, a smoothed one many along its length.
int EdgeBlendPixels(const Image& image) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    const float l = test::Luma(glm::vec3(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]) / 255.0f);
    // The test below gives its bar a glow of 0.05 and its wall one of 0.9, so flat areas fall
    // outside this range and only mixed pixels count.
    if (l > 0.3f && l < 0.6f) ++n;
  }
  return n;
}

TEST_F(GlRender, SoftwareRasteriserSmoothsEdgesWithoutMultisampling) {
  const auto* gl = dynamic_cast<const GlRenderer*>(renderer_.get());
  ASSERT_NE(gl, nullptr);
  if (!IsSoftwareRasteriser(gl->DeviceName())) GTEST_SKIP() << "multisampled on " << gl->DeviceName();
  RenderWorld& world = renderer_->World();
  world.SetScreenSize({320, 180});
  (void)world.SetFog({.mode = FogMode::Off});
  (void)world.SetSun({.intensity = 0.0f});
  (void)world.CreateCamera({.fieldOfViewDegrees = 40.0f});
  const MeshId box = world.CreateMesh(MakeBox(glm::vec3(1.0f)));
  const MaterialId bright = world.CreateMaterial({.color = {0, 0, 0, 1}, .emission = {0.9f, 0.9f, 0.9f, 1}});
  const MaterialId dark = world.CreateMaterial({.color = {0, 0, 0, 1}, .emission = {0.05f, 0.05f, 0.05f, 1}});
  (void)world.CreateInstance({box, bright, glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, 10}), {40, 40, 0.2f})});
  // A bar tilted a few degrees: long, shallow edges that step every few pixels when aliased.
  const glm::mat4 bar = glm::scale(glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0, 8}), glm::radians(6.0f), {0, 0, 1}),
                                   {20.0f, 1.0f, 0.2f});
  (void)world.CreateInstance({box, dark, bar});

  const int smoothed = EdgeBlendPixels(Draw());  // The normal level asks for 4 samples.
  // Copies the current settings and changes only the sample count. On a software rasteriser a
  // count of 1 leaves edges unsmoothed, which gives the aliased picture to compare with.
  QualitySettings single = world.Quality();
  single.msaaSamples = 1;
  world.SetQualitySettings(single);
  const int aliased = EdgeBlendPixels(Draw());
  // Two edges cross the 320 pixel frame; smoothed, about every other column of each blends.
  EXPECT_GT(smoothed, 200) << "aliased: " << aliased;
  EXPECT_LT(aliased, smoothed / 4);
}

// The sun shines down at a slant: a box up-sun of the view throws its shadow into it, one
// down-sun throws it away; neither is itself in view.
TEST_F(GlRender, CastersOutsideTheViewCountOnlyWhenTheirShadowFallsInIt) {
  RenderWorld& world = renderer_->World();
  world.SetScreenSize({320, 180});
  (void)world.SetFog({.mode = FogMode::Off});
  const glm::vec3 sun = world.Sun().direction;
  const glm::vec3 spot(0.0f, 0.0f, 0.0f);
  // The camera looks straight down from 10 m, so +z serves as up; +y would be parallel to the
  // view. The floor shows about 3.6 m each way from the spot along z and 6.5 m along x.
  const CameraId cam = world.CreateCamera(
      {.fieldOfViewDegrees = 40.0f, .position = spot + glm::vec3(0, 10, 0),
       .rotation = glm::quatLookAtLH(glm::vec3(0, -1, 0), glm::vec3(0, 0, 1))});
  const MaterialId grey = world.CreateMaterial({.color = {0.7f, 0.7f, 0.7f, 1}});
  (void)world.CreateInstance({world.CreateMesh(MakePlane({60.0f, 60.0f})), grey});
  const MeshId box = world.CreateMesh(MakeBox(glm::vec3(1.5f)));
  // The scaling makes y fall by exactly 6 whatever the vector's length: a direction of (1, −2, 0)
  // gives (3, −6, 0). The up-sun box then stands at (−3, 6, 0) with its shadow on the spot, and
  // the down-sun box at (3, 6, 0) with its shadow 6 m away. This needs a sun that points down,
  // with y below zero.
  const glm::vec3 toFloor = sun * (6.0f / -sun.y);  // From 6 m up down to the floor.
  const glm::vec3 upSun = spot - toFloor;
  const glm::vec3 downSun(spot.x + toFloor.x, 6.0f, spot.z + toFloor.z);
  (void)world.CreateInstance({box, grey, glm::translate(glm::mat4(1.0f), upSun)});
  (void)world.CreateInstance({box, grey, glm::translate(glm::mat4(1.0f), downSun)});

  FrameStats stats;
  const Image image = Draw(&stats);
  EXPECT_EQ(stats.instancesDrawn, 1);  // Only the floor is in view.
  EXPECT_EQ(stats.shadowCasters, 2);   // The floor and the up-sun box.
  const float shadowed = test::Luma(test::MeanColor(image, ScreenOf(cam, spot), 3));
  const float lit = test::Luma(test::MeanColor(image, ScreenOf(cam, spot + glm::vec3(-3.0f, 0, 0)), 3));
  EXPECT_LT(shadowed, lit * 0.8f) << "the up-sun box's shadow is missing";
}

// Receivers wholly beyond the shadow distance skip the shadow lookups; one whose middle is that
// far but which reaches under the camera must still show a shadow there.
TEST_F(GlRender, ShadowsFallOnEveryReceiverThatReachesWithinTheShadowDistance) {
  struct Case {
    const char* name;
    glm::vec2 size;    // of the floor plane
    glm::vec3 centre;  // of the floor plane
    bool middleBeyond;  // the plane's middle lies beyond the shadow distance from the camera
  };
  const Case cases[] = {
      {"a small floor under the camera", {8.0f, 8.0f}, {0.0f, 0.0f, 0.0f}, false},
      {"a long floor whose middle is far beyond the shadow distance", {200.0f, 8.0f}, {95.0f, 0.0f, 0.0f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    renderer_ = CreateRenderer(true);
    RenderWorld& world = renderer_->World();
    world.SetScreenSize({320, 180});
    (void)world.SetFog({.mode = FogMode::Off});
    const glm::vec3 spot(0.0f);
    ASSERT_EQ(glm::distance(c.centre, spot + glm::vec3(0, 10, 0)) > world.Quality().shadowDistance, c.middleBeyond);
    const CameraId cam = world.CreateCamera(
        {.fieldOfViewDegrees = 40.0f, .position = spot + glm::vec3(0, 10, 0),
         .rotation = glm::quatLookAtLH(glm::vec3(0, -1, 0), glm::vec3(0, 0, 1))});
    const MaterialId grey = world.CreateMaterial({.color = {0.7f, 0.7f, 0.7f, 1}});
    (void)world.CreateInstance({world.CreateMesh(MakePlane(c.size)), grey, glm::translate(glm::mat4(1.0f), c.centre)});
    const glm::vec3 sun = world.Sun().direction;
    const glm::vec3 upSun = spot - sun * (6.0f / -sun.y);  // 6 m up, casting onto the spot.
    (void)world.CreateInstance({world.CreateMesh(MakeBox(glm::vec3(1.5f))), grey, glm::translate(glm::mat4(1.0f), upSun)});

    const Image image = Draw();
    const float shadowed = test::Luma(test::MeanColor(image, ScreenOf(cam, spot), 3));
    const float lit = test::Luma(test::MeanColor(image, ScreenOf(cam, spot + glm::vec3(-3.0f, 0, 0)), 3));
    EXPECT_LT(shadowed, lit * 0.8f) << "the box's shadow is missing (shadowed " << shadowed << ", lit " << lit << ")";
  }
}

TEST(SoftwareRasteriser, IsToldByTheDriversName) {
  // Some of the hardware names contain Mesa or LLVM, so neither word alone may count as a sign of
  // software. An empty name does not count as software either.
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Google SwiftShader", true},
      {"D3D12 (Microsoft Basic Render Driver)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 580 Series (radeonsi, polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& [name, software] : cases) EXPECT_EQ(IsSoftwareRasteriser(name), software) << name;
}

TEST(NullRenderer, RunsTheOverlayHookAndKeepsNoPicture) {
  NullRenderer r;
  int calls = 0;
  r.World().SetOverlayCallback([&](OverlayBatch& b) {
    ++calls;
    b.DrawQuad({0, 0}, {1, 1}, {1, 1, 1, 1});
  });
  const test::TestScene scene = test::BuildTestScene(r.World());
  // Render still calls the overlay hook and counts commands and instances, so code that depends on
  // them can run without a display.
  const FrameStats stats = r.Render();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(stats.overlayCommands, 1);
  EXPECT_EQ(stats.instancesDrawn, static_cast<int>(scene.instances.size()));
  r.Present({100, 100});
  // The path could not be written either, but the error has to be about the missing picture.
  const RenderStatus screenshot = SaveScreenshot(r, "/nonexistent/shot.png");
  EXPECT_NE(screenshot.error.find("keeps no picture"), std::string::npos) << screenshot.error;
}

// Asking for GL without a context yields the null renderer and one logged line; asking for the
// null renderer outright yields it in silence.
TEST(RendererFactory, FallsBackToTheNullRendererWithOneMessage) {
  test::LogCapture log;
  // No GL context is current on this thread.
  const std::unique_ptr<IRenderer> r = CreateRenderer(true);
  EXPECT_EQ(r->Backend(), RendererBackend::Null);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Said("OpenGL renderer unavailable"));
  log.Clear();
  EXPECT_EQ(CreateRenderer(false)->Backend(), RendererBackend::Null);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace rb
