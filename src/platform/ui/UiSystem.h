#pragma once
// The interface service of the running game: the screen the canvases scale to, the enabled
// canvases, the layout pass, pointer and key routing (its EventSystem) and the drawing of every
// canvas into the renderer's overlay. It takes part in the frame: before the per-frame calls it
// lays out the canvases and routes the frame's input; the overlay hook lays them out again with
// what the frame changed and draws them over the 3D picture.
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/UiTree.h"

namespace rb {

class Canvas;
class CanvasDrawer;
class EventSystem;
class OverlayBatch;
class RenderWorld;
class UiTextures;

class UiSystem final : public EngineSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;

  /// The engine's interface service, or null when none is installed.
  static UiSystem* Of(Engine& engine) { return engine.Service<UiSystem>(); }

  // ---- Screen ----
  /// Sets the screen size in pixels (1920 × 1080 until told; an attached render world's size
  /// wins each frame). Sizes below 1 are ignored.
  void SetScreenSize(glm::ivec2 pixels);
  glm::ivec2 ScreenSize() const { return screen_; }
  /// The canvas size for the screen: 1920 × 1920·h/w canvas units.
  Vec2 CanvasSize() const;
  /// Screen pixels per canvas unit.
  float ScaleFactor() const;
  /// Screen pixels (bottom-left origin) to canvas units, and back.
  Vec2 ScreenToCanvas(Vec2 pixels) const { return pixels / ScaleFactor(); }
  Vec2 CanvasToScreen(Vec2 units) const { return units * ScaleFactor(); }

  // ---- Canvases and layout ----
  /// Enabled canvases from the bottom one to the top one.
  std::vector<Canvas*> Canvases() const;
  /// Lays out every canvas now.
  void RefreshLayout();
  /// Lays out one canvas now.
  void RefreshLayout(Canvas& canvas);
  /// What the last layout of each canvas left, bottom canvas first (valid until objects change).
  std::span<const UiTree> Trees() const { return trees_; }

  // ---- Events ----
  EventSystem& Events() { return *events_; }
  const EventSystem& Events() const { return *events_; }

  // ---- Drawing ----
  // The canvases draw through the overlay hook of the engine's RenderWorld service (looked up
  // each frame, since it moves when the backend changes); its screen size is the interface's.
  /// Draws into `world` instead of the engine's service (tests); null goes back to the service.
  /// The world must outlive the attachment.
  void AttachRenderWorld(RenderWorld* world);
  /// Lays out every canvas and draws it into `batch` (what the overlay hook runs; benchmarks and
  /// tests call it directly). Textures are made in `world`.
  void DrawOverlay(OverlayBatch& batch, RenderWorld& world);
  /// Draws now the pictures of the images the enabled canvases show (active and enabled), which
  /// are otherwise drawn when first shown. A start-up worker calls it while the window opens, so
  /// the first frame finds them drawn; only call it while nothing else touches the engine.
  void DrawSpritesAhead() const;
  /// The textures made for the interface (for tests and the developer overlay).
  const UiTextures& Textures() const;
  /// Wall-clock seconds the last DrawOverlay took (layout and drawing).
  double LastOverlaySeconds() const { return overlaySeconds_; }

  // ---- Frame ----
  void SampleInput() override;
  void Render() override;

  // ---- Canvas registration (Canvas calls these) ----
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

 private:
  RenderWorld* CurrentWorld() const;
  void HookOverlay();
  void TakeRenderWorldSize();

  Engine* engine_;
  glm::ivec2 screen_{1920, 1080};
  std::vector<Canvas*> canvases_;
  std::vector<UiTree> trees_;
  std::unique_ptr<EventSystem> events_;
  std::unique_ptr<CanvasDrawer> drawer_;
  RenderWorld* explicitWorld_ = nullptr;
  RenderWorld* hooked_ = nullptr;
  const RenderWorld* drawnInto_ = nullptr;
  double overlaySeconds_ = 0.0;
};

}  // namespace rb
