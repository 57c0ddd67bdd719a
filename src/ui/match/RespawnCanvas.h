#pragma once
// The respawn screen of death match and team battle: counts down the seconds until the user's
// fighter comes back. It only shows: taps go through it to the arena, where they pick another
// fighter to watch.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace rb {

class Text;

class RespawnCanvas : public Component {
 public:
  static constexpr const char* kTypeName = "RespawnCanvas";
  static constexpr int kCountFrom = 10;

  Ref<Text> txt;

  /// "RESPAWNING IN 7s..." for `seconds` left.
  [[nodiscard]] static std::string CountText(int seconds);

  void OnEnable() override;
  static void Reflect(Fields<RespawnCanvas>& f);

 private:
  Routine Count();
};

}  // namespace rb
