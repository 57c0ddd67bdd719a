#pragma once
// Paints a body part's renderer in one of its skin's colours, so every skin shares one body and
// differs by its SkinLook.
#include <string>

#include "platform/core/ComponentRegistry.h"

namespace rb {

class SkinTint : public Component {
 public:
  static constexpr const char* kTypeName = "SkinTint";

  /// Which SkinLook colour: "skin", "body", "limb" or "accent" (anything else keeps the
  /// renderer's own colour).
  std::string role = "body";

  void OnCreate() override;
  static void Reflect(Fields<SkinTint>& f) { f("role", &SkinTint::role); }
};

}  // namespace rb
