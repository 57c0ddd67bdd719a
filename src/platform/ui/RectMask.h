#pragma once
// Clips everything below it to its rectangle: drawing (a scissor rectangle) and pointer hits.
// A scroll view's viewport carries one. Clipping is by the axis-aligned bounds on screen.
#include "platform/ui/UiBehaviour.h"

namespace rb {

class RectMask : public UiBehaviour {
 public:
  static constexpr const char* kTypeName = "RectMask";
  UiRole Role() const override { return UiRole::Mask; }
  static void Reflect(Fields<RectMask>&) {}
};

}  // namespace rb
