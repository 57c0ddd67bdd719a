#pragma once
// Stand-in for a fighter's off-screen indicator until the indicators are built: it keeps what the
// fighter touches, the label's height above the fighter and the name label it parks at death.
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace rb {

class OffscreenIndicator : public Component {
 public:
  static constexpr const char* kTypeName = "OffscreenIndicator";

  /// The fighter's name label; hidden and kept with the fighter's body when it dies.
  Ref<Text> playerTxt;
  /// Height of the name label above the fighter's root, in metres.
  float newPosY = 3.0f;

  static void Reflect(Fields<OffscreenIndicator>& f) {
    f("playerTxt", &OffscreenIndicator::playerTxt)("newPosY", &OffscreenIndicator::newPosY);
  }
};

}  // namespace rb
