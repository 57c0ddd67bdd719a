#include "fighter/SkinFitter.h"

#include <vector>

#include "fighter/SkinDresser.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "state/SkinMainInfo.h"

namespace rb {
namespace {
void FillIfUnset(Ref<GameObject>& ref, GameObject& skin, std::string_view name) {
  if (ref) return;
  for (GameObject* child : skin.Children())
    if (child->Name() == name) ref = child;
}
}  // namespace

bool SkinFitter::Fit(GameObject& skin) const {
  const GameObject* prototype = body.Get();
  if (!prototype) return false;
  World& w = skin.world();
  GameObject& copy = w.Copy(*prototype, skin.transform().Position(), skin.transform().Rotation(), &skin);
  copy.transform().SetLocalPosition(Vec3(0.0f));
  copy.transform().SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
  copy.transform().SetLocalScale(Vec3(1.0f));
  // The parts move up to the skin copy itself, keeping their poses, so the body is walked part by
  // part as direct children; the empty holder goes.
  const std::vector<GameObject*> parts = copy.Children();
  // A part's centre of mass is a point of the body like its colliders' centres, which the physics
  // scales with the part: set by hand, it must be scaled here, or a giant would carry its weight
  // relatively nearer the spine than a normal fighter and balance longer when limp.
  const Vec3 scale = skin.transform().LossyScale();
  for (GameObject* part : parts) {
    part->SetParent(&skin, true);
    if (Rigidbody* body = part->GetComponent<Rigidbody>(); body && !body->automaticCenterOfMass)
      body->centerOfMass *= scale;
  }
  w.Destroy(copy);
  if (SkinMainInfo* info = skin.GetComponent<SkinMainInfo>()) {
    FillIfUnset(info->fistL, skin, "HandL");
    FillIfUnset(info->fistR, skin, "HandR");
    FillIfUnset(info->hip, skin, "Hip");
    FillIfUnset(info->head, skin, "Head");
    FillIfUnset(info->upperBod, skin, "UpperBody");
    FillIfUnset(info->midBod, skin, "MidBody");
  }
  DressSkin(skin);
  return true;
}

}  // namespace rb
