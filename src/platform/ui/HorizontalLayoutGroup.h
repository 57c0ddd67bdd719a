#pragma once
// Children side by side from the left (see HorizontalOrVerticalLayoutGroup).
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace rb {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  static constexpr const char* kTypeName = "HorizontalLayoutGroup";
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
  static void Reflect(Fields<HorizontalLayoutGroup>& f) { f.Inherit<HorizontalOrVerticalLayoutGroup>(); }
};

}  // namespace rb
