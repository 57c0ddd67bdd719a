/*
 * Gives canvases their size and keeps them registered with the interface service while enabled.
 * Size and scale come from that service, or from fixed fallbacks when the engine has none.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace rb {

Vec2 Canvas::SizeForScreen(glm::ivec2 screen) {
  if (screen.x <= 0 || screen.y <= 0) return {kReferenceWidth, 1080.0f};
  return {kReferenceWidth, kReferenceWidth * static_cast<float>(screen.y) / static_cast<float>(screen.x)};
}

Vec2 Canvas::CurrentSize(Engine& engine) {
  const UiSystem* ui = UiSystem::Of(engine);
  return ui ? ui->CanvasSize() : SizeForScreen({1920, 1080});
}

Vec2 Canvas::Size() { return CurrentSize(engine()); }

float Canvas::ScaleFactor() {
  const UiSystem* ui = UiSystem::Of(engine());
  return ui ? ui->ScaleFactor() : 1.0f;
}

void Canvas::CoverCanvas(Vec2 size) {
  RectTransform* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) return;
  rt->anchorMin = Vec2(0.0f);
  rt->anchorMax = Vec2(0.0f);
  // With both anchors on one corner, sizeDelta is the full size; a centred pivot at (960, 540)
  // makes 1920 × 1080 start at (0, 0).
  rt->pivot = Vec2(0.5f);
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(size * 0.5f);
}

void Canvas::OnEnable() {
  // Shared by all canvases, so enabling one again moves it behind its equals in this order.
  static uint64_t counter = 0;
  enableOrder_ = ++counter;
  if (UiSystem* ui = UiSystem::Of(engine())) ui->Register(*this);
  CoverCanvas(Size());
}

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Of(engine())) ui->Unregister(*this);
}

}  // namespace rb
