#pragma once
// The look of a melee weapon's striking part: a swing effect while the part moves fast (or its
// holder attacks, when `useAttacking`), and a heavy-hit effect with a sound on a hard blow.
#include "platform/audio/AudioClip.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "state/WeaponMainInfo.h"

namespace rb {


class WeaponEffect : public Component {
 public:
  static constexpr const char* kTypeName = "WeaponEffect";
  /// Speed above which the part shows its swing effect, m/s.
  static constexpr float kSwingSpeed = 20.0f;
  /// Relative speed above which a blow shows the heavy-hit effect, m/s.
  static constexpr float kStrongHitSpeed = 40.0f;

  Ref<Rigidbody> rb;
  Ref<GameObject> normalEffect;
  bool useAttacking = false;
  Ref<AudioSource> au;
  AssetRef<AudioClip> normalSound;
  Ref<GameObject> strongEffect;
  AssetRef<AudioClip> strongSound;
  Ref<WeaponMainInfo> weaponMainInfo;
  Ref<ParticleSystem> normalEffectPar;
  Ref<TrailRenderer> normalEffectTrail;
  Ref<ParticleSystem> strongEffectPar;
  Ref<TrailRenderer> strongEffectTrail;

  void OnFirstFrame() override;
  void OnFrame() override;
  void OnCollisionBegin(const Collision& c) override;

  static void Reflect(Fields<WeaponEffect>& f) {
    f("rb", &WeaponEffect::rb)("normalEffect", &WeaponEffect::normalEffect)("useAttacking", &WeaponEffect::useAttacking)(
        "au", &WeaponEffect::au)("normalSound", &WeaponEffect::normalSound)("strongEffect", &WeaponEffect::strongEffect)(
        "strongSound", &WeaponEffect::strongSound)("weaponMainInfo", &WeaponEffect::weaponMainInfo)(
        "normalEffectPar", &WeaponEffect::normalEffectPar)("normalEffectTrail", &WeaponEffect::normalEffectTrail)(
        "strongEffectPar", &WeaponEffect::strongEffectPar)("strongEffectTrail", &WeaponEffect::strongEffectTrail);
  }
};

}  // namespace rb
