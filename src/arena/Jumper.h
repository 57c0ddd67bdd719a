#pragma once
// A jump pad: it throws every fighter's body standing on it along its own up axis, with a
// fresh push for each body part at every step, and sounds when a fighter arrives.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class AudioSource;
class Rigidbody;

class Jumper : public Component {
 public:
  static constexpr const char* kTypeName = "Jumper";

  Ref<Collider> col;
  Ref<Rigidbody> rb;
  Ref<AudioSource> au;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

  static void Reflect(Fields<Jumper>& f) { f("col", &Jumper::col)("rb", &Jumper::rb)("au", &Jumper::au); }
};

}  // namespace rb
