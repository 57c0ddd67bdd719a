#pragma once
// A steady push along the object's own axes each physics step; on a fighter it rests while the
// fighter is knocked out or dead.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class RagdollPlayer;
class Rigidbody;

class AddForce : public Component {
 public:
  static constexpr const char* kTypeName = "AddForce";

  Ref<Rigidbody> rb;
  float forward = 0.0f;
  float right = 0.0f;
  float up = 0.0f;
  Ref<RagdollPlayer> rp;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  static void Reflect(Fields<AddForce>& f) {
    f("rb", &AddForce::rb)("forward", &AddForce::forward)("right", &AddForce::right)("up", &AddForce::up)("rp", &AddForce::rp);
  }
};

}  // namespace rb
