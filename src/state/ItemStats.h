#pragma once
// The record a throwable item carries so that hits and grabs know whose it is.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class ItemStats : public Component {
 public:
  static constexpr const char* kTypeName = "ItemStats";

  /// Root object of the fighter that holds or last threw the item; cleared on release.
  Ref<GameObject> ownedBy;

  static void Reflect(Fields<ItemStats>& f) { f("ownedBy", &ItemStats::ownedBy); }
};

}  // namespace rb
