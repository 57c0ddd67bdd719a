#pragma once
// The walk cycle of a fighter's leg controller: the controller swings about its z axis at a pace
// set by the float parameter "LegAnimator" (the legs feed it the fighter's speed measure), and the
// legs follow that angle. Amplitude and pace are template data.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class LegSwing : public Component {
 public:
  static constexpr const char* kTypeName = "LegSwing";

  /// The "LegAnimator" parameter: the speed measure the legs last wrote.
  float legAnimator = 0.0f;
  /// Swing either way at full pace, degrees about z.
  float amplitude = 7.0f;
  /// Swing cycles per second per unit of the parameter.
  float cyclesPerUnit = 1.6f;
  /// Parameter value from which the swing has its full amplitude.
  float fullSwingAt = 0.5f;

  /// The named float parameter; false for an unknown name.
  bool SetFloat(std::string_view name, float value);
  [[nodiscard]] float GetFloat(std::string_view name) const;

  void OnFrame() override;
  static void Reflect(Fields<LegSwing>& f);

 private:
  float phase_ = 0.0f;  // radians
};

}  // namespace rb
