#pragma once
// Stand-in for a fighter's off-screen indicator until the indicators are built: it keeps the one
// value the fighter writes, the label's height above the fighter.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class OffscreenIndicator : public Component {
 public:
  static constexpr const char* kTypeName = "OffscreenIndicator";

  /// Height of the name label above the fighter's root, in metres.
  float newPosY = 3.0f;

  static void Reflect(Fields<OffscreenIndicator>& f) { f("newPosY", &OffscreenIndicator::newPosY); }
};

}  // namespace rb
