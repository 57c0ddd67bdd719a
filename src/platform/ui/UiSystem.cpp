#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <chrono>

#include "platform/input/InputState.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasDrawer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiTextures.h"

namespace rb {

UiSystem::UiSystem(Engine& engine)
    : engine_(&engine), events_(std::make_unique<EventSystem>(*this)), drawer_(std::make_unique<CanvasDrawer>()) {}

UiSystem::~UiSystem() {
  // Only a world a test attached is known to be alive here; the service's may be gone already.
  if (explicitWorld_ && hooked_ == explicitWorld_) explicitWorld_->SetOverlayCallback({});
}

void UiSystem::SetScreenSize(glm::ivec2 pixels) {
  if (pixels.x >= 1 && pixels.y >= 1) screen_ = pixels;
}

Vec2 UiSystem::CanvasSize() const { return Canvas::SizeForScreen(screen_); }

float UiSystem::ScaleFactor() const { return static_cast<float>(screen_.x) / Canvas::kReferenceWidth; }

std::vector<Canvas*> UiSystem::Canvases() const {
  std::vector<Canvas*> out = canvases_;
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->EnableOrder() < b->EnableOrder();
  });
  return out;
}

void UiSystem::Register(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
  // Its tree points into objects that may go at the end of the frame: empty it (not erase, since
  // a layout or a hit test may be walking the list) until the next layout drops it.
  for (UiTree& tree : trees_) {
    if (tree.canvas == &canvas) tree.Clear();
  }
}

RenderWorld* UiSystem::CurrentWorld() const {
  return explicitWorld_ ? explicitWorld_ : engine_->Service<RenderWorld>();
}

void UiSystem::HookOverlay() {
  RenderWorld* world = CurrentWorld();
  if (!world || world == hooked_) return;
  // A backend change moves the world, hook and textures included, so the hook never needs to
  // know which world it is in: it asks at each call.
  world->SetOverlayCallback([this](OverlayBatch& batch) {
    if (RenderWorld* w = CurrentWorld()) DrawOverlay(batch, *w);
  });
  hooked_ = world;
}

void UiSystem::TakeRenderWorldSize() {
  if (const RenderWorld* world = CurrentWorld()) SetScreenSize(world->ScreenSize());
}

void UiSystem::RefreshLayout() {
  TakeRenderWorldSize();
  const std::vector<Canvas*> ordered = Canvases();
  trees_.resize(ordered.size());
  for (std::size_t i = 0; i < ordered.size(); ++i) UiLayout::Run(*ordered[i], CanvasSize(), trees_[i]);
}

void UiSystem::RefreshLayout(Canvas& canvas) {
  for (UiTree& tree : trees_) {
    if (tree.canvas == &canvas) {
      UiLayout::Run(canvas, CanvasSize(), tree);
      return;
    }
  }
  RefreshLayout();
}

void UiSystem::AttachRenderWorld(RenderWorld* world) {
  if (hooked_ && hooked_ == explicitWorld_) hooked_->SetOverlayCallback({});
  explicitWorld_ = world;
  hooked_ = nullptr;
  HookOverlay();
  TakeRenderWorldSize();
}

void UiSystem::DrawSpritesAhead() const {
  for (const Canvas* canvas : Canvases()) {
    for (const ImageGraphic* image : canvas->gameObject().GetComponentsInChildren<ImageGraphic>()) {
      if (image->Enabled() && image->sprite) image->sprite.asset->EnsureDrawn();
    }
  }
}

const UiTextures& UiSystem::Textures() const { return drawer_->Textures(); }

void UiSystem::DrawOverlay(OverlayBatch& batch, RenderWorld& world) {
  if (&world != drawnInto_) {
    // Textures made in another world are kept only when that world moved here with them.
    if (drawnInto_ && !drawer_->Textures().IsValidIn(world)) drawer_->Reset();
    drawnInto_ = &world;
  }
  const auto start = std::chrono::steady_clock::now();
  RefreshLayout();
  drawer_->Draw(trees_, ScaleFactor(), batch, world);
  overlaySeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void UiSystem::SampleInput() {
  HookOverlay();
  RefreshLayout();
  if (const InputState* input = engine_->Service<InputState>()) events_->Process(*input);
}

void UiSystem::Render() {
  HookOverlay();
  // Without a renderer the layout still runs each frame, so rectangles read by the game after
  // the frame's changes are current.
  if (!CurrentWorld()) RefreshLayout();
}

}  // namespace rb
