#pragma once
// A spring trap: `armDelay` seconds after it was last let go it is armed, and the first living
// fighter whose body enters its sensor volume is knocked out and launched straight up at
// `launchSpeed`; the spring (`spring`, a child) shoots out and the spent trap is gone
// `spentSeconds` later.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class SpringTrap : public Component {
 public:
  static constexpr const char* kTypeName = "SpringTrap";

  float armDelay = 1.0f;
  float launchSpeed = 22.0f;
  float spentSeconds = 1.0f;
  Ref<GameObject> spring;
  bool isArmed = false;
  bool isSprung = false;
  float timer = 0.0f;

  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override { OnTriggerEnter(other); }

  static void Reflect(Fields<SpringTrap>& f) {
    f("armDelay", &SpringTrap::armDelay)("launchSpeed", &SpringTrap::launchSpeed)(
        "spentSeconds", &SpringTrap::spentSeconds)("spring", &SpringTrap::spring)("isArmed", &SpringTrap::isArmed)(
        "isSprung", &SpringTrap::isSprung)("timer", &SpringTrap::timer);
  }
};

}  // namespace rb
