#pragma once
// How a skin looks: its colours and the accessories that make it recognisable across the arena.
// The fighter's body reads these when it builds the skin copy.
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class SkinLook : public Component {
 public:
  static constexpr const char* kTypeName = "SkinLook";

  /// Head and hands.
  Color skinTone{0.96f, 0.80f, 0.66f, 1.0f};
  /// Trunk.
  Color bodyColor{0.25f, 0.45f, 0.85f, 1.0f};
  /// Arms and legs.
  Color limbColor{0.20f, 0.22f, 0.30f, 1.0f};
  /// Accessories and trims.
  Color accentColor{1.0f, 0.85f, 0.2f, 1.0f};
  /// Names of the accessories worn ("cap", "horns", "cape"...), in the order they are fitted.
  std::vector<std::string> accessories;

  static void Reflect(Fields<SkinLook>& f) {
    f("skinTone", &SkinLook::skinTone)("bodyColor", &SkinLook::bodyColor)("limbColor", &SkinLook::limbColor)(
        "accentColor", &SkinLook::accentColor)("accessories", &SkinLook::accessories);
  }
};

}  // namespace rb
