#pragma once
// An explosion's blast: every fighter of another team than the weapon's owner that enters its
// trigger volume is knocked out and thrown away from its centre, harder the farther out it was
// touched. Its damage is the weapon's, dealt by the fighter's own rules for "FatalEnter" volumes.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Collider;

class Bomb : public Component {
 public:
  static constexpr const char* kTypeName = "Bomb";

  /// Impulse per metre between the blast's centre and the touched collider.
  float explodeForce = 0.0f;
  /// Shake the match camera when the watched fighter is within this many metres (0: never).
  float shakeRadius = 0.0f;
  /// Seconds after which the blast puts itself away (0: it stays).
  float lastsSeconds = 0.0f;

  void OnEnable() override;
  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;

  static void Reflect(Fields<Bomb>& f) {
    f("explodeForce", &Bomb::explodeForce)("shakeRadius", &Bomb::shakeRadius)("lastsSeconds", &Bomb::lastsSeconds);
  }

 private:
  float shown_ = 0.0f;
};

}  // namespace rb
