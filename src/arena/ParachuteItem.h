#pragma once
// A crate on a parachute: on its first contact with anything it turns into its item, with a small
// explosion; one that never lands is gone 30 s after it appeared.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class ParachuteSpawner;

class ParachuteItem : public Component {
 public:
  static constexpr const char* kTypeName = "ParachuteItem";
  static constexpr float kLife = 30.0f;

  bool isActivated = false;
  Ref<ParachuteSpawner> parachuteSpawner;
  Ref<GameObject> parachute;
  Ref<GameObject> trap;
  float timer = 0.0f;

  void OnFrame() override;
  void OnCollisionContinue(const Collision& c) override;
  void OnCollisionBegin(const Collision& c) override { OnCollisionContinue(c); }

  static void Reflect(Fields<ParachuteItem>& f) {
    f("isActivated", &ParachuteItem::isActivated)("parachuteSpawner", &ParachuteItem::parachuteSpawner)(
        "parachute", &ParachuteItem::parachute)("trap", &ParachuteItem::trap)("timer", &ParachuteItem::timer);
  }

 private:
  void Land();
};

}  // namespace rb
