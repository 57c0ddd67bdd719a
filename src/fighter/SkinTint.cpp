/*
 * Copies the SkinLook colour chosen by role into the part's renderer once, on creation.
 */
#include "fighter/SkinTint.h"

#include "platform/render/MeshRenderer.h"
#include "state/SkinLook.h"

namespace rb {

void SkinTint::OnCreate() {
  // The look is searched for up the hierarchy, so the part must already hang under its skin.
  const SkinLook* look = gameObject().GetComponentInParent<SkinLook>();
  MeshRenderer* renderer = gameObject().GetComponent<MeshRenderer>();
  if (!look || !renderer) return;
  if (role == "skin") renderer->color = look->skinTone;
  else if (role == "body") renderer->color = look->bodyColor;
  else if (role == "limb") renderer->color = look->limbColor;
  else if (role == "accent") renderer->color = look->accentColor;
}

}  // namespace rb
