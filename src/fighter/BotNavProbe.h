#pragma once
// A diagnostic for scenarios: after each physics step it watches a set of bots and records the
// longest stretch in which any of them wanted to walk (awake, not frozen, not pausing, its proxy
// more than 0.5 m away) while its speed measure stayed at or below 0.5, how often they went into a
// stuck episode, how far they walked, and how low any root went (a bot that walked off the arena
// falls).
#include <vector>

#include "platform/core/ComponentRegistry.h"

namespace rb {

class RagdollPlayer;

class BotNavProbe : public Component {
 public:
  static constexpr const char* kTypeName = "BotNavProbe";

  std::vector<Ref<RagdollPlayer>> targets;
  /// Seconds of physics steps measured since the reset.
  float seconds = 0.0f;
  /// The longest stuck stretch of any target (s).
  float longestStuck = 0.0f;
  /// Stuck episodes begun (a target entering its stuck mode).
  int stuckEpisodes = 0;
  /// Ground-plane distance walked by all targets together (m).
  float walked = 0.0f;
  /// The lowest root height of any target (m).
  float lowestRoot = 0.0f;

  /// Starts measuring afresh.
  void Reset();

  void OnPhysicsStep() override;
  static void Reflect(Fields<BotNavProbe>& f);

 private:
  struct Watch {
    float stretch = 0.0f;
    bool wasStuck = false;
    bool seen = false;
    Vec3 last{0.0f};
  };
  std::vector<Watch> watches_;
  bool haveLowest_ = false;
};

}  // namespace rb
