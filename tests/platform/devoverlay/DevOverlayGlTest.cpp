// The overlay on a real GL context: F1 shows it, it draws into the window's buffer, and the
// renderer's own frame (what screenshots read) never has it.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/devoverlay/DevOverlay.h"
#include "platform/devoverlay/FrameTimer.h"
#include "platform/input/InputState.h"
#include "platform/render/RendererFactory.h"
#include "platform/window/Window.h"

namespace rb {
namespace {

int Differences(const Image& a, const Image& b) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
    if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2]) ++n;
  }
  return n;
}

TEST(DevOverlayGl, F1ShowsItOverTheWindowButNotInTheRenderersFrame) {
  if (!Window::IsDisplayAvailable()) GTEST_SKIP() << "no display: runs under xvfb-run (ctest -R devoverlay_draws)";
  RenderStatus status;
  std::unique_ptr<Window> window = Window::Open({.title = "overlay test", .width = 640, .height = 360, .vsync = false, .hidden = true}, status);
  ASSERT_NE(window, nullptr) << status.error;
  const glm::ivec2 size = window->DrawableSize();
  std::unique_ptr<IRenderer> renderer = CreateRenderer(true);
  ASSERT_EQ(renderer->Backend(), RendererBackend::OpenGl);
  renderer->World().SetScreenSize(size);
  std::string error;
  std::unique_ptr<DevOverlay> overlay = DevOverlay::Create(error);
  ASSERT_NE(overlay, nullptr) << error;
  Engine engine;
  InstallFrameTimer(engine);
  InputState input;

  // As the windowed loop runs it: events in, the overlay built, the frame, the picture shown,
  // the overlay drawn over it.
  auto frame = [&](bool pressF1) {
    if (pressF1) {
      input.OnKey(Key::F1, true);
      input.OnKey(Key::F1, false);
    }
    overlay->Update(engine, input, size, 1.0f / 60.0f);
    engine.RunFrame(1.0f / 60.0f);
    input.BeginFrame();
    (void)renderer->Render();
    renderer->Present(size);
    overlay->Render(size);
    return DevOverlay::ReadWindowPixels(size);
  };
  const Image hidden = frame(false);
  EXPECT_FALSE(overlay->IsVisible());
  const Image shown = frame(true);
  EXPECT_TRUE(overlay->IsVisible());
  const std::string picture = ::testing::TempDir() + "ragbrawl-devoverlay.png";
  EXPECT_TRUE(SavePng(shown, picture).IsOk());
  std::cout << "[ picture ] " << picture << "\n";
  EXPECT_GT(Differences(hidden, shown), 2000) << "the overlay's windows cover part of the picture";
  Image own;
  ASSERT_TRUE(renderer->ReadFrame(own).IsOk());
  EXPECT_LT(Differences(hidden, own), 50) << "the renderer's frame has no overlay";
  const Image again = frame(true);
  EXPECT_FALSE(overlay->IsVisible());
  EXPECT_LT(Differences(hidden, again), 50);
  overlay.reset();
  renderer.reset();
}

}  // namespace
}  // namespace rb
