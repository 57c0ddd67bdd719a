/*
 * Opens an SDL window with an OpenGL context, keeps SDL's video running exactly as long as
 * something holds a reference to it, and turns SDL events into quit, focus and fullscreen state. A
 * display check may start video early and park its reference; opening a window takes its own
 * reference before dropping that one. Open builds everything inside one Handles object, so a
 * failure at any step releases what was made so far. The remaining methods pass the stored handles
 * to SDL, and so rely on Open having succeeded.
 */
#include "platform/window/Window.h"

#include <algorithm>
#include <cstdlib>

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/render/RenderLog.h"

namespace rb {
namespace {

bool HasDisplayVariable() {
  // A variable that is set but empty counts as unset, hence the test of the first character after
  // the null check.
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Each Window holds one reference to SDL's video subsystem; SDL counts them, and the last one
// out shuts SDL down so nothing of it outlives the windows.
class VideoReference {
 public:
  VideoReference() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
  VideoReference(const VideoReference&) = delete;
  VideoReference& operator=(const VideoReference&) = delete;
  ~VideoReference() {
    // A failed start took no reference, so giving one back here would unbalance SDL's count.
    if (!ok_) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // A mask of 0 asks for every subsystem still running; SDL as a whole stops only when none is
    // left, so audio started elsewhere, for example, keeps it alive.
    if (SDL_WasInit(0) == 0) SDL_Quit();
  }
  [[nodiscard]] bool Ok() const { return ok_; }

 private:
  bool ok_ = false;
};

// The video subsystem a display check started, kept for the window that usually follows it:
// starting SDL's video again means a new display connection, which cost the first frame ~9 ms.
// The first window to open takes over and lets it go.
std::unique_ptr<VideoReference>& DisplayCheckReference() {
  static std::unique_ptr<VideoReference> reference;
  return reference;
}

}  // namespace

struct Window::Handles {
  // Declared as a member so that it is released after the destructor body: the context and window
  // go while video is still running.
  VideoReference video;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;

  Handles() = default;
  Handles(const Handles&) = delete;
  Handles& operator=(const Handles&) = delete;
  ~Handles() {
    // The context goes before the window it was created for; either may be null when Open stopped
    // halfway.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
  }
};

Window::Window() = default;
Window::~Window() = default;

bool Window::IsDisplayAvailable() {
  if (!HasDisplayVariable()) return false;
  std::unique_ptr<VideoReference>& video = DisplayCheckReference();
  if (!video) video = std::make_unique<VideoReference>();
  if (video->Ok()) return true;
  // A failed start is not kept, so the next call tries again.
  video.reset();
  return false;
}

std::unique_ptr<Window> Window::Open(const WindowDesc& desc, RenderStatus& status) {
  if (!HasDisplayVariable()) {
    status = {"no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"};
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  w->handles_ = std::make_unique<Handles>();
  Handles& h = *w->handles_;
  if (!h.video.Ok()) {
    status = {std::string("SDL video cannot start: ") + SDL_GetError()};
    return nullptr;
  }
  // The new window already holds its own reference, so the count drops from 2 to 1 and video never
  // stops in between. Done before that, it would shut video down and lose the saved connection.
  DisplayCheckReference().reset();
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The renderer draws into its own targets and only copies colour to the window.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= desc.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // Sizes are raised to at least 1: a request for 0 × 720 opens 1 × 720.
  h.window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(desc.width, 1),
                              std::max(desc.height, 1), flags);
  if (!h.window) {
    status = {std::string("cannot open a window: ") + SDL_GetError()};
    return nullptr;
  }
  h.context = SDL_GL_CreateContext(h.window);
  if (!h.context) {
    status = {std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError()};
    return nullptr;
  }
  SDL_GL_MakeCurrent(h.window, h.context);
  // epoxy reports major × 10 + minor, so 3.3 reads as 33 and 3.2 as 32, which is refused. The
  // query needs the context made current just above.
  if (epoxy_gl_version() < 33) {
    status = {"the OpenGL context is older than 3.3"};
    return nullptr;
  }
  w->fullscreen_ = desc.fullscreen;
  // A starting value only; focus events correct it as they are pumped.
  w->focused_ = !desc.hidden;
  (void)w->SetVsync(desc.vsync);
  status = {};
  return w;
}

int Window::PumpEvents(const WindowEventCallback& onEvent) {
  int count = 0;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    ++count;
    if (e.type == SDL_QUIT) {
      quitRequested_ = true;
    } else if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(handles_->window)) {
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested_ = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        focused_ = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        if (onFocus_) onFocus_(focused_);
      }
    }
    // Runs after the state update, so the callback already sees the new focus and quit values.
    // Events of other windows are passed on too, though they leave this window's state alone.
    if (onEvent) onEvent(e);
  }
  return count;
}

void Window::SetFocusCallback(std::function<void(bool)> callback) { onFocus_ = std::move(callback); }

glm::ivec2 Window::Size() const {
  glm::ivec2 s(0);
  SDL_GetWindowSize(handles_->window, &s.x, &s.y);
  return s;
}

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 s(0);
  SDL_GL_GetDrawableSize(handles_->window, &s.x, &s.y);
  return s;
}

float Window::PixelScale() const {
  const glm::ivec2 points = Size();
  // 1280 points over 2560 pixels gives 2; a zero width gives 1 rather than a division by zero.
  return points.x > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(points.x) : 1.0f;
}

int Window::RefreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(handles_->window);
  // SDL gives a negative index on failure and a rate of 0 when it is unknown; both end in the
  // fallback.
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}

bool Window::SetFullscreen(bool fullscreen) {
  if (SDL_SetWindowFullscreen(handles_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    RenderLog(RenderLogLevel::Warning, "window", std::string("fullscreen switch refused: ") + SDL_GetError());
    return false;
  }
  // Changed only after SDL agrees, so a refused toggle leaves the state as it was and the next one
  // tries the same direction.
  fullscreen_ = fullscreen;
  return true;
}

bool Window::SetVsync(bool vsync) {
  if (!vsync) return SDL_GL_SetSwapInterval(0) == 0;
  // Adaptive vsync tears a late frame instead of halving the rate; not every driver has it.
  return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(handles_->window, title.c_str()); }

void Window::Show() { SDL_ShowWindow(handles_->window); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(handles_->window); }

void Window::MakeCurrent() { SDL_GL_MakeCurrent(handles_->window, handles_->context); }

}  // namespace rb

namespace rb {

int Window::FirstDisplayRefreshRate() {
  SDL_DisplayMode mode{};
  // Only asks whether video is running and never starts it, so the answer depends on an earlier
  // display check or open window.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetCurrentDisplayMode(0, &mode) != 0) return 60;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 60;
}

bool Window::HasTouchScreen() { return SDL_GetNumTouchDevices() > 0; }

}  // namespace rb
