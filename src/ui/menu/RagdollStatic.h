#pragma once
// The menu's preview fighter: the selected skin holding the selected weapon, standing where the
// scene puts it. The store shows a browsed skin or weapon on it and puts the selection back when
// it closes. It is the match's jointed body with its parts held in their built pose (kinematic),
// so it stands without a fighter's balance, and it sways on the spot so it reads as alive; a
// bigger skin stands on a raised spot so its feet stay on the floor.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Routine.h"
#include "ui/menu/FighterPreview.h"

namespace rb {

class GameData;

class RagdollStatic : public Component, public FighterPreview {
 public:
  static constexpr const char* kTypeName = "RagdollStatic";
  /// How far a skin of scale k is raised: (k − 1) × this, in metres.
  static constexpr float kRaisePerScale = 1.4f;

  Ref<GameObject> selectedSkin;    ///< the skin template shown
  Ref<GameObject> selectedWeapon;  ///< the weapon template shown
  Ref<GameObject> fistL;
  Ref<GameObject> fistR;
  Ref<GameObject> activeSkin;  ///< the skin copy, a child of this object
  Ref<GameObject> weaponLeft;
  Ref<GameObject> weaponRight;
  Ref<GameData> gameData;
  Vec3 defPos{0.0f};  ///< this object's position at creation
  /// Degrees either side the preview turns through while idle (0: still).
  float swayDegrees = 18.0f;

  void Change() override;
  void PreviewSkin(int skin) override;
  void PreviewWeapon(int weapon) override;

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  static void Reflect(Fields<RagdollStatic>& f);

 private:
  void Show(int skin, int weapon);
  Routine Destroyer(Ref<GameObject> g);
  Routine SpawnWeapon();
  Quat baseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float swayTime_ = 0.0f;
};

}  // namespace rb
