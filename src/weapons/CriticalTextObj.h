#pragma once
// A short-lived floating mark over a critical hit: it faces the match camera, rises, and hides
// half a second after it was shown. It hides its drawing rather than its object, so the effect it
// belongs to shows it again each time that effect is switched on.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "match/MainScript.h"

namespace rb {


class CriticalTextObj : public Component {
 public:
  static constexpr const char* kTypeName = "CriticalTextObj";
  static constexpr float kShowSeconds = 0.5f;

  Ref<MainScript> mainScript;  ///< found at creation by the tag "_MainScript"
  float timer = 0.0f;          ///< seconds shown so far
  /// Rise speed while shown, m/s.
  float rise = 2.0f;

  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  static void Reflect(Fields<CriticalTextObj>& f) {
    f("mainScript", &CriticalTextObj::mainScript)("timer", &CriticalTextObj::timer)("rise", &CriticalTextObj::rise);
  }

 private:
  void SetShown(bool shown);
  Vec3 start_{0.0f};
  bool shown_ = false;
};

}  // namespace rb
