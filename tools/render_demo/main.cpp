// render_demo: opens a window on the demo arena. `--screenshot FILE` renders one frame offscreen
// to a PNG and exits (works under xvfb-run). `--size WxH` and `--quality 0|1` as in the game.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "DemoScene.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RendererFactory.h"
#include "platform/window/Window.h"

namespace {

// Defaults apply to whatever the command line leaves out. An empty `screenshot` selects the
// interactive window.
struct Options {
  std::string screenshot;
  int width = 1280;
  int height = 720;
  int quality = 1;
};

// Fills `o` in place and returns false on the first argument it can't use, so `o` may be half
// updated by then and main only prints the usage text.
bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // A flag given last has no value, so it matches no branch below and ends in the final else as
    // a usage error.
    const bool hasValue = i + 1 < argc;
    if (a == "--screenshot" && hasValue) {
      o.screenshot = argv[++i];
    } else if (a == "--size" && hasValue) {
      // Both numbers must convert: "800x600" yields 2 and passes, "800" yields 1 and is rejected,
      // as is "0x600" for its zero width.
      if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0) return false;
    } else if (a == "--quality" && hasValue) {
      o.quality = std::atoi(argv[++i]);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: render_demo [--screenshot FILE] [--size WxH] [--quality 0|1]\n");
    // Exit code 2 means a bad command line; the later failures return 1.
    return 2;
  }
  const bool offscreen = !options.screenshot.empty();
  rb::RenderStatus status;
  // Opened even for a screenshot, just hidden, and declared before the renderer so that early
  // returns destroy it after the renderer.
  std::unique_ptr<rb::Window> window =
      rb::Window::Open({.title = "ragbrawl render demo", .width = options.width, .height = options.height, .hidden = offscreen},
                       status);
  if (!window) {
    std::fprintf(stderr, "render_demo: %s\n", status.error.c_str());
    return 1;
  }
  std::unique_ptr<rb::IRenderer> renderer = rb::CreateRenderer(true);
  if (renderer->Backend() != rb::RendererBackend::OpenGl) {
    std::fprintf(stderr, "render_demo: no OpenGL renderer, nothing to show\n");
    return 1;
  }
  rb::RenderWorld& world = renderer->World();
  world.SetQualityLevel(options.quality);
  rb::demo::DemoScene scene(world);

  if (offscreen) {
    world.SetScreenSize({options.width, options.height});
    // Let the trail and the effects build up as they would after a moment of play.
    constexpr float kDt = 1.0f / 60.0f;
    // Runs frames 0 to 49, so the picture shows the scene at 49/60, about 0.82 s.
    for (int frame = 0; frame < 50; ++frame) scene.Advance(static_cast<float>(frame) * kDt, kDt);
    (void)renderer->Render();
    if (const rb::RenderStatus saved = rb::SaveScreenshot(*renderer, options.screenshot); !saved.IsOk()) {
      std::fprintf(stderr, "render_demo: %s\n", saved.error.c_str());
      return 1;
    }
    std::printf("render_demo: wrote %s (%dx%d)\n", options.screenshot.c_str(), options.width, options.height);
    renderer.reset();  // The renderer's GL objects go before the context does.
    return 0;
  }

  const auto start = std::chrono::steady_clock::now();
  auto last = start;
  while (!window->IsQuitRequested()) {
    window->PumpEvents();
    const auto now = std::chrono::steady_clock::now();
    // `last` begins equal to `start`, so the first step is close to zero.
    const float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    // Scene time is measured from `start` rather than summed from `dt`, which keeps rounding
    // errors from piling up.
    scene.Advance(std::chrono::duration<float>(now - start).count(), dt);
    // Queried each frame so that a resized window is followed.
    world.SetScreenSize(window->DrawableSize());
    (void)renderer->Render();
    renderer->Present(window->DrawableSize());
    window->SwapBuffers();
  }
  // `world` and `scene` still refer to what the renderer handed out, so neither may be used after
  // this.
  renderer.reset();
  return 0;
}
