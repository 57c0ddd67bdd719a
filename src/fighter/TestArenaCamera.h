#pragma once
// A plain chase camera for the fighter test arena: it keeps the match director's user fighter in
// view from behind and above, looking along its offset. The match's own follow cameras replace it in real stages.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class TestArenaCamera : public Component {
 public:
  static constexpr const char* kTypeName = "TestArenaCamera";

  /// Offset from the fighter, world space, metres.
  Vec3 offset{0.0f, 8.0f, -10.0f};
  /// Share of the remaining distance closed per second.
  float follow = 4.0f;

  void OnLateFrame() override;
  static void Reflect(Fields<TestArenaCamera>& f) {
    f("offset", &TestArenaCamera::offset)("follow", &TestArenaCamera::follow);
  }
};

}  // namespace rb
