#pragma once
// A freezing blast: for its first 5 s it freezes every fighter and loose body that enters it by
// giving them very high drag; leaving it, or the end of the 5 s, thaws them.
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"

namespace rb {

class Freezer : public Component {
 public:
  static constexpr const char* kTypeName = "Freezer";
  static constexpr float kLife = 5.0f;

  std::vector<Ref<GameObject>> objList;
  bool disabled = false;

  void OnFirstFrame() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerLeave(Collider& other) override;

  static void Reflect(Fields<Freezer>& f) { f("objList", &Freezer::objList)("disabled", &Freezer::disabled); }

 private:
  Routine Thaw();
};

}  // namespace rb
