#pragma once
// Partly filled images for bars and timers: a share of the image, cut straight (horizontal or
// vertical) or swept round its centre like a clock hand (radial).
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRect.h"

namespace rb {

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Where the fill starts. Horizontal fills take Left or Right, vertical fills Bottom or Top (any
/// other origin means Left or Bottom); a radial fill starts pointing at that side.
enum class FillOrigin { Left, Right, Bottom, Top };

struct FillSettings {
  FillMethod method = FillMethod::Horizontal;
  FillOrigin origin = FillOrigin::Left;
  /// Share shown, clamped to [0, 1]; NaN shows nothing.
  float amount = 1.0f;
  /// Radial only: the sweep turns clockwise as seen on screen.
  bool clockwise = true;
};

class FillGeometry {
 public:
  /// The filled part of an image drawn over `rect` with texture region `uv`. A radial sweep's
  /// angle is measured in the rectangle squashed to a square, so a quarter fills one quadrant
  /// whatever the rectangle's shape. Nothing for an amount of 0.
  [[nodiscard]] static UiMesh Build(const UiRect& rect, const UvRect& uv, const FillSettings& settings);
};

}  // namespace rb
