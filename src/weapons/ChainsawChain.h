#pragma once
// The running chain of a chainsaw. The blade (`col`, a damaging volume) is live only while the
// holder attacks; meanwhile its teeth (the blade object's direct children) spin and the motor
// sound on the blade object plays. Dropped, or held without attacking, the chainsaw is silent and
// its blade harmless.
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "state/WeaponMainInfo.h"

namespace rb {

class ChainsawChain : public Component {
 public:
  static constexpr const char* kTypeName = "ChainsawChain";
  /// How fast the teeth turn about their own z axis, degrees per second.
  static constexpr float kTeethDegreesPerSecond = 1500.0f;

  Ref<WeaponMainInfo> weaponMainInfo;
  Ref<Collider> col;
  Ref<AudioSource> au;
  /// Whether the motor sound played at the end of the last frame (a read-out).
  bool motorOn = false;

  /// The holder holds it and attacks.
  [[nodiscard]] bool Running() const;

  void OnFirstFrame() override;
  void OnFrame() override;

  static void Reflect(Fields<ChainsawChain>& f) {
    f("weaponMainInfo", &ChainsawChain::weaponMainInfo)("col", &ChainsawChain::col)("au", &ChainsawChain::au)(
        "motorOn", &ChainsawChain::motorOn);
  }

 private:
  /// Starts or stops the blade and the motor, and turns the teeth while running.
  void Drive();
};

}  // namespace rb
