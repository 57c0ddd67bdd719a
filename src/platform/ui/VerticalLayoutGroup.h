#pragma once
// Children one under another from the top (see HorizontalOrVerticalLayoutGroup).
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace rb {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  static constexpr const char* kTypeName = "VerticalLayoutGroup";
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
  static void Reflect(Fields<VerticalLayoutGroup>& f) { f.Inherit<HorizontalOrVerticalLayoutGroup>(); }
};

}  // namespace rb
