// The demo scene drawn through the render components on a real GL context. The GL cases skip
// without a display; CTest's display_demo_render runs them under xvfb-run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>

#include "DemoRun.h"
#include "platform/display/OffscreenRenderer.h"
#include "platform/display/Screenshot.h"
#include "platform/render/Light.h"
#include "platform/render/SceneCamera.h"

namespace rb {
namespace {

// A failed open is only an EXPECT failure, so the test goes on and null is returned. DemoRun takes
// null to mean the null renderer, which is why a test that depends on GL must still check
// Backend() itself.
std::unique_ptr<IRenderer> OpenGl() {
  RenderStatus status;
  std::unique_ptr<OffscreenRenderer> gl = OffscreenRenderer::Open(status);
  EXPECT_NE(gl, nullptr) << "a display is there, so GL must start: " << status.error;
  return gl;
}

// A macro because GTEST_SKIP returns from the function it stands in. Inside a helper it would end
// the helper only, and the test would go on without a display.
#define SKIP_WITHOUT_DISPLAY()                                                                          \
  if (!Window::IsDisplayAvailable()) GTEST_SKIP() << "no display: run under xvfb-run (ctest -R display_demo_render)"

// Averages a square of (2r + 1) x (2r + 1) pixels, 25 by default, so one odd pixel can't decide a
// check. Screen y counts up from the bottom while the image's rows count down from the top: with a
// height of 720, y = 715 reads around row 4. Coordinates are clamped, so a point off the picture
// samples its border pixels, some of them repeatedly.
glm::vec3 ColorAt(const Image& image, const glm::vec2& screen, int r = 2) {
  glm::vec3 sum(0.0f);
  int n = 0;
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) {
      const int x = std::clamp(static_cast<int>(screen.x) + dx, 0, image.width - 1);
      const int y = std::clamp(image.height - 1 - static_cast<int>(screen.y) + dy, 0, image.height - 1);
      const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4u;
      sum += glm::vec3(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]) / 255.0f;
      ++n;
    }
  }
  return sum / static_cast<float>(n);
}

// The weights add up to 1, so a grey keeps its own value and the result can be compared as a
// brightness from 0 to 1.
float Luma(const glm::vec3& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// Needs a main camera in the scene, since the result is dereferenced at once: call it only after
// Loaded has succeeded. The const_cast is there because Main takes a mutable Engine.
glm::vec2 ScreenOf(const test::DemoRun& run, const glm::vec3& world) {
  return glm::vec2(SceneCamera::Main(const_cast<Engine&>(run.engine))->WorldToScreen(world));
}

// The name must belong to an object of the loaded scene, as the lookup is dereferenced without a
// check.
glm::vec3 PositionOf(const test::DemoRun& run, const char* name) {
  return const_cast<Engine&>(run.engine).world().FindByName(name)->transform().Position();
}

TEST(DemoRender, TheDemoSceneDrawsLitShadowedAndColourful) {
  SKIP_WITHOUT_DISPLAY();
  test::DemoRun run(OpenGl());
  std::string error;
  ASSERT_TRUE(run.Loaded(error)) << error;
  run.PlayScript();
  const std::string file = (std::filesystem::current_path() / "demo_scene.png").string();
  const RenderStatus shot = TakeScreenshot(*run.render, file);
  ASSERT_TRUE(shot.IsOk()) << shot.error;
  std::cout << "screenshot: " << file << "\n";
  Image image;
  ASSERT_TRUE(run.render->Renderer().ReadFrame(image).IsOk());
  // DemoRun sets this size. The fixed sky point (640, 715) below is chosen for it: middle column,
  // just under the top edge.
  ASSERT_EQ(image.width, 1280);
  ASSERT_EQ(image.height, 720);

  // Not blank, not one colour: many colours, none covering most of the picture.
  std::map<std::uint32_t, int> buckets;
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    // Keeps the top 5 bits of each channel, so almost equal shades share a bucket and slight noise
    // doesn't count as many colours. For example (255, 128, 8) becomes 31, 16 and 1, packed as
    // 31744 + 512 + 1 = 32257.
    ++buckets[(image.rgba[i] >> 3) << 10 | (image.rgba[i + 1] >> 3) << 5 | (image.rgba[i + 2] >> 3)];
  }
  int largest = 0;
  for (const auto& entry : buckets) largest = std::max(largest, entry.second);
  EXPECT_GT(buckets.size(), 400u);
  EXPECT_LT(largest, image.width * image.height / 3);

  // The blue marker, the yellow star and a blue sky are where the camera says they are.
  const glm::vec3 marker = ColorAt(image, ScreenOf(run, PositionOf(run, "Body")));
  EXPECT_GT(marker.b, marker.r + 0.25f) << "marker " << marker.r << " " << marker.g << " " << marker.b;
  const glm::vec3 star = ColorAt(image, ScreenOf(run, PositionOf(run, "Star")));
  // Yellow needs both red and green high, so the weaker of the two has to beat blue.
  EXPECT_GT(std::min(star.r, star.g), star.b + 0.3f) << "star " << star.r << " " << star.g << " " << star.b;
  const glm::vec3 sky = ColorAt(image, {640.0f, 715.0f});
  EXPECT_GE(sky.b, sky.r) << "sky " << sky.r << " " << sky.g << " " << sky.b;

  // The marker's shadow darkens the floor where the sun's ray through its body lands; the floor
  // just as far to the other side is lit.
  const glm::vec3 body = PositionOf(run, "Body");
  const glm::vec3 sunDir = run.render->World().Sun().direction;
  // Follows the sun's ray from the body down to y = 0, which needs a direction pointing downwards.
  // With a body at height 1 and direction (0.6, -0.8, 0) the factor is 1 / 0.8 = 1.25, so the ray
  // lands 0.75 further along x.
  const glm::vec3 shadowed = body + sunDir * (body.y / -sunDir.y);
  // Mirrors that point across the body: the (1, 0, 1) factor drops the vertical part and the last
  // term lowers the result to the floor. In the same example it lies 0.75 back along x, at height
  // 0.
  const glm::vec3 lit = body - (shadowed - body) * glm::vec3(1, 0, 1) - glm::vec3(0, body.y, 0);
  const float dark = Luma(ColorAt(image, ScreenOf(run, shadowed)));
  const float bright = Luma(ColorAt(image, ScreenOf(run, lit)));
  // A ratio rather than a fixed gap, so it holds at any overall brightness: a lit floor of 0.5
  // needs a shadow below 0.4.
  EXPECT_LT(dark, bright * 0.8f) << "shadowed " << dark << ", lit " << bright;
}

TEST(DemoRender, TheNullAndGlRenderersLeaveTheSameState) {
  SKIP_WITHOUT_DISPLAY();
  nlohmann::json headless;
  nlohmann::json drawn;
  {
    // Each run lives in its own block, so the first engine and its services are gone before the
    // second starts and only the JSON outlives them.
    test::DemoRun run;
    std::string error;
    ASSERT_TRUE(run.Loaded(error)) << error;
    run.PlayScript();
    headless = run.State();
  }
  {
    test::DemoRun run(OpenGl());
    std::string error;
    ASSERT_TRUE(run.Loaded(error)) << error;
    // Without this, a renderer that failed to open would leave two headless runs being compared
    // with each other.
    ASSERT_EQ(run.render->Renderer().Backend(), RendererBackend::OpenGl);
    run.PlayScript();
    EXPECT_GT(run.render->LastFrameStats().shadowCasters, 50);
    drawn = run.State();
  }
  // Two empty dumps would also be equal, so the comparison counts only once there is something in
  // them.
  EXPECT_GT(headless["render"]["instances"].size(), 50u);
  EXPECT_FALSE(headless["render"]["effects"].empty());
  EXPECT_EQ(headless["objects"], drawn["objects"]);
  EXPECT_EQ(headless["render"], drawn["render"]);
}

TEST(DemoRender, AHeadlessScreenshotIsDrawnOffscreenAndTheRunCarriesOnUnchanged) {
  SKIP_WITHOUT_DISPLAY();
  const std::filesystem::path file = std::filesystem::current_path() / "demo_headless.png";
  // A picture left by an earlier run would satisfy the existence check at the end.
  std::filesystem::remove(file);
  nlohmann::json withShot;
  nlohmann::json without;
  {
    test::DemoRun run;
    std::string error;
    ASSERT_TRUE(run.Loaded(error)) << error;
    run.PlayScript();
    const RenderStatus shot = TakeScreenshot(*run.render, file.string());
    ASSERT_TRUE(shot.IsOk()) << shot.error;
    EXPECT_EQ(run.render->Renderer().Backend(), RendererBackend::Null) << "the run goes on headless";
    // Taking the picture must not leave the engine pointing at another render world than the one
    // the run goes on using.
    EXPECT_EQ(run.engine.Service<RenderWorld>(), &run.render->World());
    // Further frames give any state disturbed by the screenshot time to show up in the dump.
    run.Frames(20);
    withShot = run.State();
  }
  {
    test::DemoRun run;
    std::string error;
    ASSERT_TRUE(run.Loaded(error)) << error;
    run.PlayScript();
    run.Frames(20);
    without = run.State();
  }
  ASSERT_TRUE(std::filesystem::exists(file));
  EXPECT_GT(std::filesystem::file_size(file), 20000u);
  EXPECT_EQ(withShot, without);
}

TEST(DemoRender, WithoutADisplayAScreenshotSaysHowToGetOne) {
  // Clears an environment variable for the length of the test and puts it back on every way out,
  // including an ASSERT that returns early. The value is copied before unsetenv because getenv's
  // pointer may not survive it; a variable that was not set stays unset.
  struct SavedVariable {
    const char* name;
    std::optional<std::string> value;
    explicit SavedVariable(const char* n) : name(n) {
      if (const char* v = std::getenv(n)) value = v;
      unsetenv(n);
    }
    ~SavedVariable() {
      if (value) setenv(name, value->c_str(), 1);
    }
  };
  const SavedVariable x11("DISPLAY");
  const SavedVariable wayland("WAYLAND_DISPLAY");
  test::DemoRun run;
  std::string error;
  ASSERT_TRUE(run.Loaded(error)) << error;
  run.Frames(2);
  const RenderStatus shot = TakeScreenshot(*run.render, "never_written.png");
  EXPECT_EQ(shot.error, "screenshots need a display (run under xvfb-run)");
  EXPECT_FALSE(std::filesystem::exists("never_written.png"));
}

}  // namespace
}  // namespace rb
