#pragma once
// The unlock notice of the main menu: what kind of thing was unlocked, its name and its picture.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Text.h"

namespace rb {

class UnlockedPanel : public Component {
 public:
  static constexpr const char* kTypeName = "UnlockedPanel";

  Ref<Text> headerTxt;  ///< the kind of unlock ("NEW SKIN UNLOCKED!")
  Ref<Text> titleTxt;   ///< the name of what was unlocked
  Ref<ImageGraphic> img;

  static void Reflect(Fields<UnlockedPanel>& f) {
    f("headerTxt", &UnlockedPanel::headerTxt)("titleTxt", &UnlockedPanel::titleTxt)("img", &UnlockedPanel::img);
  }
};

}  // namespace rb
