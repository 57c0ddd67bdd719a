// Pictures of the demo canvas drawn by the real GL renderer, written out to be looked at. They
// skip without a display; CTest's ui_screenshot runs them under xvfb-run.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "UiTestWorld.h"
#include "platform/render/IRenderer.h"
#include "platform/render/RendererFactory.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestSupport.h"
#include "platform/window/Window.h"

namespace rb {
namespace {

// One hidden window, and with it one GL context, serves the whole suite, while each test gets a
// fresh renderer. Without a display the window stays null and SetUp skips the test before anything
// touches GL.
class UiScreenshot : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  static void SetUpTestSuite() {
    if (!Window::IsDisplayAvailable()) return;
    RenderStatus status;
    window_ = Window::Open({.title = "ui test", .width = 320, .height = 180, .vsync = false, .hidden = true}, status);
    ASSERT_NE(window_, nullptr) << status.error;
  }
  static void TearDownTestSuite() { window_.reset(); }
  void SetUp() override {
    if (!window_) GTEST_SKIP() << "no display: the GL cases run under xvfb-run (ctest -R ui_screenshot)";
    // The context has to be current before the renderer is created, because GL calls act on the
    // current context.
    window_->MakeCurrent();
    renderer_ = CreateRenderer(true);
    ASSERT_EQ(renderer_->Backend(), RendererBackend::OpenGl);
    // The picture's size is set here and not by the 320 by 180 window, so both screen shapes can
    // use the same window.
    renderer_->World().SetScreenSize(GetParam());
  }
  // Runs after the test's own world is gone and before the suite closes the window, so the
  // renderer is released while its context still exists. After a skip the pointer is null and this
  // does nothing.
  void TearDown() override { renderer_.reset(); }

  static std::unique_ptr<Window> window_;
  std::unique_ptr<IRenderer> renderer_;
};

std::unique_ptr<Window> UiScreenshot::window_;

// Takes a position in screen pixels with y up. In a 1080-row image, y 10 is read from row 1069.
// The position must lie inside the image, as nothing is clamped.
glm::ivec3 PixelAt(const Image& image, glm::vec2 screen) {
  const int x = static_cast<int>(screen.x);
  const int y = image.height - 1 - static_cast<int>(screen.y);  // rows run from the top
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

TEST_P(UiScreenshot, DemoCanvasDrawsEveryElement) {
  const glm::ivec2 screen = GetParam();
  test::UiTestWorld w(screen);
  // Attached before the scene loads; the render world belongs to the fixture's renderer, so it
  // outlives the local test world.
  w.ui().AttachRenderWorld(&renderer_->World());
  ASSERT_TRUE(w.LoadScene("UiDemo"));
  w.Frames(40);
  // Show the controls in use: a held stick, an open choice list, a name being typed.
  w.TouchDown(3, w.CentreOf("LookStick") + glm::vec2(60, 40));
  w.Frames(1);
  // Finger 3 is never lifted, so the stick is still held when the picture is taken.
  w.TouchMove(3, w.CentreOf("LookStick") + glm::vec2(110, 70));
  w.Frames(2);
  w.TouchDown(4, w.CentreOf("NameField"));
  w.TouchUp(4, w.CentreOf("NameField"));
  w.Frames(2);
  // The frames before this let the tap on the field be handled first, so that the field can
  // receive the text.
  w.input().OnText("Rex");
  w.Frames(12);
  const FrameStats stats = renderer_->Render();
  Image image;
  ASSERT_TRUE(renderer_->ReadFrame(image).IsOk());
  ASSERT_EQ(image.width, screen.x);
  const std::string name = "ui_demo_" + std::to_string(screen.x) + "x" + std::to_string(screen.y) + ".png";
  const RenderStatus saved = SavePng(image, (test::OutputDir() / name).string());
  EXPECT_TRUE(saved.IsOk()) << saved.error;
  std::cout << "[ picture ] " << (test::OutputDir() / name).string() << " (" << stats.overlayCommands << " overlay commands)\n";

  // Element positions are in canvas units, and this factor turns them into the pixels PixelAt
  // expects.
  const float scale = w.ui().ScaleFactor();
  // The play button's face is green; the settings panel's is near white; the backdrop blue.
  const glm::ivec3 play = PixelAt(image, (w.CentreOf("PlayButton") + glm::vec2(150, -40)) * scale);
  EXPECT_GT(play.y, play.x + 40) << "green";
  const UiRect panel = w.Get<RectTransform>("SettingsPanel").WorldRect();
  const glm::ivec3 paper = PixelAt(image, (glm::vec2(panel.max.x - 40, panel.min.y + 60)) * scale);
  // Asks for an average above 220 over the three channels.
  EXPECT_GT(paper.x + paper.y + paper.z, 3 * 220);
  const glm::ivec3 sky = PixelAt(image, glm::vec2(960, 10) * scale);
  EXPECT_GT(sky.z, sky.x + 30) << "blue";
  std::set<int> colours;
  // Keeps the top five bits of each channel and packs them into a 15-bit key, so near-identical
  // shades count once: a red of 255 becomes 31 and then 31744. A blank or flat picture would yield
  // only a handful of keys.
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) colours.insert(image.rgba[i] >> 3 << 10 | image.rgba[i + 1] >> 3 << 5 | image.rgba[i + 2] >> 3);
  EXPECT_GT(colours.size(), 400u) << "text, icons, shadows and gradients";
}

INSTANTIATE_TEST_SUITE_P(Shapes, UiScreenshot, ::testing::Values(glm::ivec2(1920, 1080), glm::ivec2(2340, 1080)),
                         [](const auto& info) { return info.param.x == 1920 ? std::string("Wide16x9") : std::string("Phone19x9"); });

}  // namespace
}  // namespace rb
