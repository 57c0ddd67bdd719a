#pragma once
// Overrides what an element tells layout groups: any value of 0 or more replaces the one its
// text, image or group gives (-1 leaves it). ignoreLayout takes the element out of its parent's
// group altogether, which then neither places nor counts it.
#include "platform/ui/UiBehaviour.h"

namespace rb {

class LayoutElement : public UiBehaviour {
 public:
  static constexpr const char* kTypeName = "LayoutElement";
  UiRole Role() const override { return UiRole::LayoutElement; }

  /// The parent's group neither places nor counts this element.
  bool ignoreLayout = false;
  /// Canvas units; flexible values are shares of the spare space. −1: not overridden.
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;

  /// Applies the overrides for `axis` to `sizes`.
  void Override(int axis, LayoutSizes& sizes) const;

  static void Reflect(Fields<LayoutElement>& f) {
    f("ignoreLayout", &LayoutElement::ignoreLayout)("minWidth", &LayoutElement::minWidth)(
        "minHeight", &LayoutElement::minHeight)("preferredWidth", &LayoutElement::preferredWidth)(
        "preferredHeight", &LayoutElement::preferredHeight)("flexibleWidth", &LayoutElement::flexibleWidth)(
        "flexibleHeight", &LayoutElement::flexibleHeight);
  }
};

}  // namespace rb
