#include "ui/menu/MenuUi.h"

#include "platform/core/Transform.h"

namespace rb {

void MoveOnto(GameObject& o, GameObject& holder, bool behind) {
  o.SetParent(&holder, false);
  o.SetSiblingIndex(behind ? 0 : holder.ChildCount() - 1);
  o.transform().SetLocalScale(Vec3(1.0f));
  o.SetActive(true);
}

}  // namespace rb
