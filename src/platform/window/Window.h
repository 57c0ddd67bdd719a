#pragma once
// The game's one window: SDL2 with an OpenGL 3.3 core context (entry points loaded by libepoxy),
// resizable, high-DPI aware, with a fullscreen toggle and vsync. Its event pump keeps the window's
// own state (size, focus, quit) and hands every event on to a callback, for the input module to
// translate.
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/RenderTypes.h"

union SDL_Event;

namespace rb {

/// How to open the window.
struct WindowDesc {
  std::string title = "ragbrawl";
  int width = 1280;         ///< Window size in screen coordinates (points on high-DPI screens).
  int height = 720;
  bool resizable = true;
  bool fullscreen = false;  ///< Borderless fullscreen at the desktop's resolution.
  bool vsync = true;
  bool hidden = false;      ///< Open without showing (offscreen rendering, tests).
};

/// Receives every event the pump takes from SDL.
using WindowEventCallback = std::function<void(const SDL_Event&)>;

class Window {
 public:
  /// True when a display can be used: DISPLAY or WAYLAND_DISPLAY is set and SDL's video starts.
  /// False means the game runs headless.
  [[nodiscard]] static bool IsDisplayAvailable();

  /// Opens a window with its GL context current on this thread; null with `status` saying why
  /// (no display, no GL 3.3 core context).
  [[nodiscard]] static std::unique_ptr<Window> Open(const WindowDesc& desc, RenderStatus& status);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  /// Destroys the context and the window; anything using the context must be gone first.
  ~Window();

  /// Takes every pending event: updates size, focus and the quit request, then passes the event
  /// to `onEvent` (when set). Returns the number of events taken.
  int PumpEvents(const WindowEventCallback& onEvent = {});
  /// Called with true when the window gains keyboard focus and false when it loses it.
  void SetFocusCallback(std::function<void(bool focused)> callback);

  /// True once the user asked to close the window (or the system asked the game to quit).
  [[nodiscard]] bool IsQuitRequested() const { return quitRequested_; }
  /// Clears a quit request (a "really quit?" prompt said no).
  void CancelQuit() { quitRequested_ = false; }
  /// True while the window has keyboard focus.
  [[nodiscard]] bool HasFocus() const { return focused_; }

  /// Window size in screen coordinates.
  [[nodiscard]] glm::ivec2 Size() const;
  /// Size of the drawable area in pixels (larger than Size() on high-DPI screens).
  [[nodiscard]] glm::ivec2 DrawableSize() const;
  /// Drawable pixels per screen coordinate (1 on ordinary screens).
  [[nodiscard]] float PixelScale() const;
  /// Refresh rate of the window's display in hertz; 60 when the display does not say.
  [[nodiscard]] int RefreshRate() const;
  /// Refresh rate in hertz of the display a new window opens on (the first), for what must
  /// know it before the window exists; 60 when the display does not say or video is not started.
  [[nodiscard]] static int FirstDisplayRefreshRate();
  /// True when the platform reports at least one touch screen.
  [[nodiscard]] static bool HasTouchScreen();

  /// Enters or leaves borderless fullscreen; false when SDL refuses.
  bool SetFullscreen(bool fullscreen);
  /// Switches between fullscreen and windowed; false when SDL refuses.
  bool ToggleFullscreen() { return SetFullscreen(!fullscreen_); }
  /// True in fullscreen.
  [[nodiscard]] bool IsFullscreen() const { return fullscreen_; }
  /// Turns vsync on (adaptive where offered) or off; false when the driver refuses.
  bool SetVsync(bool vsync);
  /// Sets the title bar text.
  void SetTitle(const std::string& title);
  /// Shows a window opened hidden.
  void Show();

  /// Shows the back buffer.
  void SwapBuffers();
  /// Makes this window's context current on the calling thread.
  void MakeCurrent();

 private:
  struct Handles;
  Window();

  std::unique_ptr<Handles> handles_;
  std::function<void(bool)> onFocus_;
  bool quitRequested_ = false;
  bool focused_ = true;
  bool fullscreen_ = false;
};

}  // namespace rb
