#pragma once
// Gives the object's sound a random pitch between 0.8 and 1.2, so repeats do not sound alike.
#include "platform/core/ComponentRegistry.h"

namespace rb {

class RandomPitch : public Component {
 public:
  static constexpr const char* kTypeName = "RandomPitch";

  void OnFirstFrame() override;

  static void Reflect(Fields<RandomPitch>&) {}
};

}  // namespace rb
