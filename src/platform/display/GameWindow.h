#pragma once
// The window a player sees and the devices they play with: the SDL window with its GL context,
// keyboard, mouse, touches and game controllers (opened through SDL's game controller API as they
// are plugged in). Each frame the game pumps its events into the InputState, draws, and presents.
// F11 switches between windowed and borderless fullscreen.
#include <memory>

#include <glm/glm.hpp>

#include "platform/input/InputState.h"
#include "platform/render/IRenderer.h"
#include "platform/window/Window.h"

namespace rb {

class GameWindow {
 public:
  /// Opens the window (its GL context current on this thread) and the controller subsystem; null
  /// with `status` saying why when there is no display or no GL 3.3 core context. Controllers that
  /// cannot be opened are skipped, never fatal.
  [[nodiscard]] static std::unique_ptr<GameWindow> Open(const WindowDesc& desc, RenderStatus& status);
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  /// Closes the controllers, then the window; a renderer made on it must be gone first.
  ~GameWindow();

  /// Takes every pending event into `input` (keys, text, mouse, touches, controllers and their
  /// hot-plug), follows size and focus changes, and toggles fullscreen on F11. Returns the number
  /// of events taken.
  int PumpEvents(InputState& input);

  /// A GL renderer on this window's context, or the null renderer (with one warning) when GL
  /// cannot start. Destroy it before the window.
  [[nodiscard]] std::unique_ptr<IRenderer> CreateRenderer();
  /// Copies the renderer's last frame to the window (scaled to the drawable) and shows it; with
  /// vsync this waits for the display.
  void Present(IRenderer& renderer);

  /// True once the user closed the window or the system asked the game to quit.
  [[nodiscard]] bool IsQuitRequested() const { return window_->IsQuitRequested(); }
  /// True while the window has keyboard focus.
  [[nodiscard]] bool HasFocus() const { return window_->HasFocus(); }
  /// Drawable size in pixels (larger than the window on high-DPI screens).
  [[nodiscard]] glm::ivec2 DrawableSize() const { return window_->DrawableSize(); }
  /// Refresh rate of the window's display in hertz (60 when it does not say).
  [[nodiscard]] int RefreshRate() const { return window_->RefreshRate(); }
  /// Enters or leaves borderless fullscreen; false when SDL refuses.
  bool SetFullscreen(bool fullscreen) { return window_->SetFullscreen(fullscreen); }
  [[nodiscard]] bool IsFullscreen() const { return window_->IsFullscreen(); }
  /// Controllers open now.
  [[nodiscard]] int GamepadCount() const;
  /// The window itself.
  [[nodiscard]] Window& GetWindow() { return *window_; }

 private:
  struct Devices;
  GameWindow();

  std::unique_ptr<Window> window_;
  std::unique_ptr<Devices> devices_;
};

}  // namespace rb
