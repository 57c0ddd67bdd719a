#pragma once
// The root of a screen of interface elements, drawn over the 3D view. Every canvas is 1920 units
// wide and as tall as the screen's shape makes it (1080 on a 16:9 screen, 886 on a 19.5:9 phone
// held sideways), so layouts are written once in canvas units and scale with the screen.
// Canvases draw in ascending sort order (equal orders in the order they were enabled); a canvas
// with a higher order lies on top and gets pointer events first.
#include "platform/ui/UiBehaviour.h"
#include "platform/ui/UiRect.h"

namespace rb {

class Canvas : public UiBehaviour {
 public:
  static constexpr const char* kTypeName = "Canvas";
  UiRole Role() const override { return UiRole::Canvas; }
  /// Width of every canvas, canvas units.
  static constexpr float kReferenceWidth = 1920.0f;

  /// Drawing order among canvases; higher is on top.
  int sortOrder = 0;

  /// The canvas size for a screen of `screenPixels` (1920 × 1920·h/w; 1920 × 1080 for a bad size).
  static Vec2 SizeForScreen(glm::ivec2 screenPixels);
  /// The canvas size on the engine's current screen (the interface service's, else 1920 × 1080).
  static Vec2 CurrentSize(Engine& engine);

  /// Size in canvas units.
  Vec2 Size();
  /// The canvas rectangle: (0, 0) to Size().
  UiRect Rect() { return UiRect{Vec2(0.0f), Size()}; }
  /// Screen pixels per canvas unit.
  float ScaleFactor();
  /// Order among canvases enabled with the same sortOrder.
  uint64_t EnableOrder() const { return enableOrder_; }

  /// Makes the object's RectTransform cover the canvas of `size` (the layout pass calls it).
  void CoverCanvas(Vec2 size);

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(Fields<Canvas>& f) { f("sortOrder", &Canvas::sortOrder); }

 private:
  uint64_t enableOrder_ = 0;
};

}  // namespace rb
