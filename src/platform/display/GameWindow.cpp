#include "platform/display/GameWindow.h"

#include <SDL.h>

#include "platform/input_sdl/SdlInput.h"
#include "platform/render/RenderLog.h"
#include "platform/render/RendererFactory.h"

namespace rb {
namespace {

// SDL counts subsystem references; the last one out (the window's video included) shuts SDL down.
class ControllerSubsystem {
 public:
  ControllerSubsystem() : ok_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    if (!ok_) RenderLog(RenderLogLevel::Warning, "window", std::string("game controllers unavailable: ") + SDL_GetError());
  }
  ControllerSubsystem(const ControllerSubsystem&) = delete;
  ControllerSubsystem& operator=(const ControllerSubsystem&) = delete;
  ~ControllerSubsystem() {
    if (!ok_) return;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (SDL_WasInit(0) == 0) SDL_Quit();
  }

 private:
  bool ok_ = false;
};

}  // namespace

// Controllers close before their subsystem quits: members go in reverse order.
struct GameWindow::Devices {
  ControllerSubsystem controllers;
  SdlInput input;
};

GameWindow::GameWindow() = default;

GameWindow::~GameWindow() {
  devices_.reset();
  window_.reset();
}

std::unique_ptr<GameWindow> GameWindow::Open(const WindowDesc& desc, RenderStatus& status) {
  std::unique_ptr<Window> window = Window::Open(desc, status);
  if (!window) return nullptr;
  std::unique_ptr<GameWindow> w(new GameWindow());
  w->window_ = std::move(window);
  w->devices_ = std::make_unique<Devices>();
  w->devices_->input.SetScreenSize(w->window_->Size(), w->window_->DrawableSize());
  return w;
}

int GameWindow::PumpEvents(InputState& input) {
  SdlInput& sdl = devices_->input;
  bool toggle = false;
  const int count = window_->PumpEvents([&](const SDL_Event& e) {
    sdl.Handle(e, input);
    if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.scancode == SDL_SCANCODE_F11) toggle = true;
  });
  if (toggle) (void)window_->ToggleFullscreen();
  // Size events can lag a fullscreen switch; asking each frame keeps the pointer mapping exact.
  sdl.SetScreenSize(window_->Size(), window_->DrawableSize());
  return count;
}

std::unique_ptr<IRenderer> GameWindow::CreateRenderer() {
  window_->MakeCurrent();
  return rb::CreateRenderer(true);
}

void GameWindow::Present(IRenderer& renderer) {
  renderer.Present(window_->DrawableSize());
  window_->SwapBuffers();
}

int GameWindow::GamepadCount() const { return devices_->input.OpenGamepadCount(); }

}  // namespace rb
