#pragma once
// A key or gamepad caption beside an on-screen control. A phone has neither, so on a handheld
// device the caption hides itself on its first frame.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class DesktopHint : public Component {
 public:
  static constexpr const char* kTypeName = "DesktopHint";

  void OnFirstFrame() override;

  static void Reflect(Fields<DesktopHint>&) {}
};

}  // namespace rb
