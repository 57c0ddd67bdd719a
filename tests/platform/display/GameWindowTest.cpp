// The game's window and devices on a real display (skipped without one; display_demo_render runs
// it under xvfb-run): events pushed into SDL's queue reach the input, F11 and quit reach the window.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/display/GameWindow.h"

namespace rb {
namespace {

void PushKey(SDL_Scancode code, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(GameWindowTest, EventsReachTheInputAndF11FocusAndQuitReachTheWindow) {
  if (!Window::IsDisplayAvailable()) GTEST_SKIP() << "no display: run under xvfb-run";
  RenderStatus status;
  std::unique_ptr<GameWindow> window =
      GameWindow::Open({.title = "window test", .width = 320, .height = 180, .vsync = false, .hidden = true}, status);
  ASSERT_NE(window, nullptr) << status.error;
  InputState input;
  window->PumpEvents(input);  // Whatever the window system says first.
  input.BeginFrame();

  PushKey(SDL_SCANCODE_W, true);
  EXPECT_GE(window->PumpEvents(input), 1);
  EXPECT_TRUE(input.GetKey(Key::W));
  EXPECT_TRUE(input.GetKeyDown(Key::W));
  input.BeginFrame();
  PushKey(SDL_SCANCODE_W, false);
  window->PumpEvents(input);
  EXPECT_FALSE(input.GetKey(Key::W));
  EXPECT_TRUE(input.GetKeyUp(Key::W));

  const bool wasFullscreen = window->IsFullscreen();
  PushKey(SDL_SCANCODE_F11, true);
  PushKey(SDL_SCANCODE_F11, false);
  window->PumpEvents(input);
  EXPECT_NE(window->IsFullscreen(), wasFullscreen) << "F11 toggles fullscreen";
  PushKey(SDL_SCANCODE_F11, true);
  window->PumpEvents(input);
  EXPECT_EQ(window->IsFullscreen(), wasFullscreen) << "and back";

  std::unique_ptr<IRenderer> renderer = window->CreateRenderer();
  ASSERT_EQ(renderer->Backend(), RendererBackend::OpenGl);
  renderer->World().SetScreenSize(window->DrawableSize());
  (void)renderer->Render();
  window->Present(*renderer);
  EXPECT_GT(window->RefreshRate(), 0);
  renderer.reset();

  // Focus lost: what was held is let go (its release would go to another window).
  PushKey(SDL_SCANCODE_D, true);
  window->PumpEvents(input);
  ASSERT_TRUE(input.GetKey(Key::D));
  input.BeginFrame();
  SDL_Event blur{};
  blur.type = SDL_WINDOWEVENT;
  blur.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  blur.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  ASSERT_EQ(SDL_PushEvent(&blur), 1);
  window->PumpEvents(input);
  EXPECT_FALSE(window->HasFocus());
  EXPECT_FALSE(input.GetKey(Key::D));
  EXPECT_TRUE(input.GetKeyUp(Key::D));

  EXPECT_FALSE(window->IsQuitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  ASSERT_EQ(SDL_PushEvent(&quit), 1);
  window->PumpEvents(input);
  EXPECT_TRUE(window->IsQuitRequested());
}

}  // namespace
}  // namespace rb
