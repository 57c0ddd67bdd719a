/*
 * Checks opening a window in two settings: with the display variables cleared, where Open must
 * return null and leave a reason in the status, and with a hidden window on a real display. A
 * small RAII helper changes the environment and restores it when the test's scope ends. The second
 * test skips itself when no display is found.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/window/Window.h"

namespace rb {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because the pointer from getenv may be invalidated by
    // the setenv or unsetenv that follows.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Kept as a bare pointer, so the name must outlive this object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Window, WithoutADisplayTheGameRunsHeadless) {
  const ScopedEnv x11("DISPLAY", nullptr);
  const ScopedEnv wayland("WAYLAND_DISPLAY", "");
  EXPECT_FALSE(Window::IsDisplayAvailable());
  RenderStatus status;
  EXPECT_EQ(Window::Open({}, status), nullptr);
  EXPECT_NE(status.error.find("no display"), std::string::npos) << status.error;
}

TEST(Window, HiddenWindowReportsItsSizesAndDisplay) {
  if (!Window::IsDisplayAvailable()) GTEST_SKIP() << "no display: run under xvfb-run";
  RenderStatus status;
  const std::unique_ptr<Window> w = Window::Open({.width = 400, .height = 300, .hidden = true}, status);
  ASSERT_NE(w, nullptr) << status.error;
  EXPECT_EQ(w->Size(), glm::ivec2(400, 300));
  EXPECT_GE(w->DrawableSize().x, 400);
  EXPECT_GE(w->PixelScale(), 1.0f);
  EXPECT_GT(w->RefreshRate(), 0);
  EXPECT_FALSE(w->IsQuitRequested());
  int seen = 0;
  const int taken = w->PumpEvents([&](const SDL_Event&) { ++seen; });
  EXPECT_EQ(seen, taken);  // Every event taken is handed on.
}

}  // namespace
}  // namespace rb
