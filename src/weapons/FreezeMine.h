#pragma once
// A mine that freezes: `armDelay` seconds after it was last let go it is armed, and the first
// living fighter whose body enters its sensor volume sets it off. Every living fighter within
// `radius` on the ground plane is frozen, the icy `burst` (an inactive child) is let out, and the mine is gone.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class FreezeMine : public Component {
 public:
  static constexpr const char* kTypeName = "FreezeMine";

  float armDelay = 1.5f;
  float radius = 2.5f;
  Ref<GameObject> burst;
  bool isArmed = false;
  float timer = 0.0f;

  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override { OnTriggerEnter(other); }

  static void Reflect(Fields<FreezeMine>& f) {
    f("armDelay", &FreezeMine::armDelay)("radius", &FreezeMine::radius)("burst", &FreezeMine::burst)(
        "isArmed", &FreezeMine::isArmed)("timer", &FreezeMine::timer);
  }

 private:
  bool spent = false;
};

}  // namespace rb
