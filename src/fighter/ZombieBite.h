#pragma once
// The bite of a zombie fighter, on a trigger volume of its head: biting a living, awake enemy
// leaves a splash of blood there when blood is shown. The bite's damage comes from the zombie's
// blows, not from here.
//
// The volume is written in the zombie skin's template beside the body parts; on its first frame it
// moves under the part named `part` (the fitted body is not there when the template is written),
// keeping its offset from it.
#include <string>

#include "fighter/RagdollPlayer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {



class ZombieBite : public Component {
 public:
  static constexpr const char* kTypeName = "ZombieBite";

  Ref<RagdollPlayer> rp;
  /// The body part the bite rides on.
  std::string part = "Head";

  void OnFirstFrame() override;
  void OnTriggerEnter(Collider& other) override;

  static void Reflect(Fields<ZombieBite>& f) { f("rp", &ZombieBite::rp)("part", &ZombieBite::part); }

 private:
  /// The one splash this bite shows, made on the first bite and shown again for the next.
  Ref<GameObject> splash;
};

}  // namespace rb
