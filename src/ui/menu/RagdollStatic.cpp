/*
 * Shows a still model of a skin with its weapons, for the selected pair or for one being
 * previewed. Show replaces the skin at once, hides the old copies and leaves their destruction to
 * a delayed routine, then starts another that puts weapons into the new copy's hands over the next
 * frames. The game data is only read here, so a preview does not alter the selection.
 */
#include "ui/menu/RagdollStatic.h"

#include <cmath>

#include "fighter/SkinFitter.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/system/Random.h"
#include "state/GameData.h"
#include "state/SkinMainInfo.h"
#include "state/WeaponMainInfo.h"

namespace rb {
namespace {

constexpr const char* kNoWeapon = "None";

// The preview holds its built pose: nothing of it is simulated.
void HoldStill(GameObject& root) {
  for (Rigidbody* body : root.GetComponentsInChildren<Rigidbody>(true)) {
    body->isKinematic = true;
    body->useGravity = false;
  }
}

Ref<GameObject> At(const std::vector<Ref<GameObject>>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : Ref<GameObject>();
}

}  // namespace

void RagdollStatic::Reflect(Fields<RagdollStatic>& f) {
  using R = RagdollStatic;
  f("selectedSkin", &R::selectedSkin)("selectedWeapon", &R::selectedWeapon)("fistL", &R::fistL)("fistR", &R::fistR)(
      "activeSkin", &R::activeSkin)("weaponLeft", &R::weaponLeft)("weaponRight", &R::weaponRight)(
      "gameData", &R::gameData)("defPos", &R::defPos)("swayDegrees", &R::swayDegrees);
  f.Op("Change", &R::Change);
}

void RagdollStatic::OnCreate() {
  if (!gameData) {
    if (GameObject* o = world().FindWithTag(GameData::kTag)) gameData = o->GetComponent<GameData>();
  }
  defPos = gameObject().transform().Position();
  baseRotation_ = gameObject().transform().Rotation();
}

void RagdollStatic::OnFirstFrame() { Change(); }

void RagdollStatic::OnFrame() {
  if (swayDegrees <= 0.0f) return;
  swayTime_ += engine().time().UnscaledDeltaTime();
  // Swings between -swayDegrees and +swayDegrees, one full swing in about 10.5 seconds (2 pi /
  // 0.6). Unscaled time keeps it independent of the game's time scale.
  const float yaw = glm::radians(swayDegrees) * std::sin(swayTime_ * 0.6f);
  // Built from the stored rotation, not the current one, so the yaw does not add up from frame to
  // frame.
  gameObject().transform().SetRotation(glm::angleAxis(yaw, Vec3(0, 1, 0)) * baseRotation_);
}

void RagdollStatic::Change() {
  if (const GameData* g = gameData.Get()) Show(g->selectedSkin, g->selectedWeapon);
}

// Pairs the given skin with the selected weapon; a later Change returns to the selected pair.
void RagdollStatic::PreviewSkin(int skin) {
  if (const GameData* g = gameData.Get()) Show(skin, g->selectedWeapon);
}

void RagdollStatic::PreviewWeapon(int weapon) {
  if (const GameData* g = gameData.Get()) Show(g->selectedSkin, weapon);
}

void RagdollStatic::Show(int skin, int weapon) {
  const GameData* g = gameData.Get();
  if (!g) return;
  const GameObject* skinTemplate = At(g->skin, skin).Get();
  // Leaves before anything is touched, so an index without a skin keeps the present model. A
  // missing weapon does not stop the change: the new skin just gets none.
  if (!skinTemplate) return;
  selectedSkin = At(g->skin, skin);
  selectedWeapon = At(g->weapon, weapon);
  const SkinMainInfo* info = skinTemplate->GetComponent<SkinMainInfo>();
  const float k = info ? info->scale : 1.0f;
  Transform& t = gameObject().transform();
  t.SetLocalScale(Vec3(k));
  // Measured from defPos, so repeated changes do not drift. A scale of 1.2 shifts the height by
  // 0.2 times kRaisePerScale, and a scale of 1 leaves it alone.
  t.SetPosition(defPos + Vec3(0.0f, (k - 1.0f) * kRaisePerScale, 0.0f));

  // Destroyer holds its own reference, so the fields can be emptied right away for the new copies.
  for (Ref<GameObject>* old : {&activeSkin, &weaponRight, &weaponLeft}) {
    if (*old) StartRoutine(Destroyer(*old));
    *old = Ref<GameObject>();
  }
  GameObject& copy = world().Copy(*skinTemplate, &gameObject());
  copy.transform().SetLocalPosition(Vec3(0.0f));
  copy.transform().SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The parent already carries the skin's scale; a scale kept on the copy would multiply with it.
  copy.transform().SetLocalScale(Vec3(1.0f));
  const GameObject* fighter = g->ragdollPlayer.Get();
  if (const SkinFitter* fitter = fighter ? fighter->GetComponent<SkinFitter>() : nullptr) (void)fitter->Fit(copy);
  HoldStill(copy);
  activeSkin = Ref<GameObject>(&copy);
  // The hands come from the copy, not the template, because SpawnWeapon parents the weapons to
  // them.
  if (const SkinMainInfo* fitted = copy.GetComponent<SkinMainInfo>()) {
    fistL = fitted->fistL;
    fistR = fitted->fistR;
  }
  StartRoutine(SpawnWeapon());
}

Routine RagdollStatic::Destroyer(Ref<GameObject> g) {
  // Hidden at once so that old and new models do not overlap during the wait of half a second to a
  // second.
  if (GameObject* o = g.Get()) o->SetActive(false);
  co_await WaitSeconds{GlobalRandom().Range(0.5f, 1.0f)};
  // Looked up again because the object may have gone during the wait.
  if (GameObject* o = g.Get()) world().Destroy(*o);
}

Routine RagdollStatic::SpawnWeapon() {
  const GameObject* weapon = selectedWeapon.Get();
  // An entry named "None" stands for empty hands, just like an unset weapon.
  if (!weapon || weapon->Name() == kNoWeapon) co_return;
  co_await EndOfFrame{};
  auto holdIn = [this](const GameObject& templ, const Ref<GameObject>& hand) -> GameObject* {
    GameObject* h = hand.Get();
    if (!h) return nullptr;
    // Placed at the hand's position and rotation first, then parented, so that it follows the hand
    // as the model sways.
    GameObject& copy = world().Copy(templ, h->transform().Position(), h->transform().Rotation());
    copy.SetParent(h, true);
    HoldStill(copy);
    return &copy;
  };
  if (GameObject* right = holdIn(*weapon, fistR)) weaponRight = Ref<GameObject>(right);
  co_await EndOfFrame{};
  const WeaponMainInfo* info = weapon->GetComponent<WeaponMainInfo>();
  // The left hand is filled only when the weapon names a second one, which is a template of its
  // own.
  if (const GameObject* second = info ? info->secondaryWeapon.Get() : nullptr) {
    if (GameObject* left = holdIn(*second, fistL)) weaponLeft = Ref<GameObject>(left);
  }
}

}  // namespace rb
