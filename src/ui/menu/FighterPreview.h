#pragma once
// What the store asks of the menu's posed fighter: show a skin or weapon being browsed, and go
// back to what the user fights with.
#include "platform/core/GameObject.h"

namespace rb {

class FighterPreview {
 public:
  virtual ~FighterPreview() = default;
  virtual void PreviewWeapon(int weapon) = 0;
  virtual void PreviewSkin(int skin) = 0;
  /// Back to the selected skin and weapon.
  virtual void Change() = 0;
};

/// The preview carried by `o`; null when it carries none.
inline FighterPreview* FindFighterPreview(const Ref<GameObject>& o) {
  const GameObject* g = o.Get();
  if (!g) return nullptr;
  for (const auto& c : g->Components()) {
    if (auto* p = dynamic_cast<FighterPreview*>(c.get())) return p;
  }
  return nullptr;
}

}  // namespace rb
