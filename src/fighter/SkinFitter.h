#pragma once
// Fits the shared jointed body onto a fighter's skin copy: every skin is the same humanoid in its
// own stats, colours, size and accessories, so the body is one template (`body`) whose parts become
// direct children of the copy. The skin's SkinMainInfo part references left empty are pointed at
// the fitted parts ("HandL", "HandR", "Hip", "Head", "UpperBody", "MidBody").
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class SkinFitter : public Component {
 public:
  static constexpr const char* kTypeName = "SkinFitter";

  /// The body template (templates/fighter/humanoid_body).
  Ref<GameObject> body;

  /// Copies the body onto `skin` (built pose: the skin copy's own pose), fills the part
  /// references and fits the accessories. False, with nothing changed, without a body template.
  [[nodiscard]] bool Fit(GameObject& skin) const;

  static void Reflect(Fields<SkinFitter>& f) { f("body", &SkinFitter::body); }
};

}  // namespace rb
