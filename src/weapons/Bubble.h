#pragma once
// A bubble that grows for a moment, rises and holds its fighter knocked out in its middle. One
// without a fighter goes away a second or two after it has grown; one with a fighter lets it go
// when the fighter's bubbled time is over (or it dies), after at most `holdSeconds`.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "fighter/RagdollPlayer.h"
#include "platform/physics/Rigidbody.h"

namespace rb {


class Bubble : public Component {
 public:
  static constexpr const char* kTypeName = "Bubble";

  /// Bounds of the pull strength drawn each step for each body (the pull is towards the centre).
  int warpMin = 50;
  int warpMax = 100;
  /// Rise speed along the bubble's own up axis, m/s; drawn on the first frame.
  float riseAmt = 0.0f;
  /// The trapped fighter, set by whoever makes the bubble.
  Ref<RagdollPlayer> target;
  /// The bubble is growing.
  bool scaleUp = false;
  Ref<Rigidbody> rb;
  /// Longest time a bubble holds its fighter before it bursts, seconds.
  float holdSeconds = 6.0f;

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  static void Reflect(Fields<Bubble>& f) {
    f("warpMin", &Bubble::warpMin)("warpMax", &Bubble::warpMax)("riseAmt", &Bubble::riseAmt)("target", &Bubble::target)(
        "scaleUp", &Bubble::scaleUp)("rb", &Bubble::rb)("holdSeconds", &Bubble::holdSeconds);
  }

 private:
  Routine Growth();
  /// Pulls the fighter's root and every body part towards the centre and keeps the bubble over it.
  void Hold(RagdollPlayer& fighter, const Vec3& centre);
  /// Ends the bubble: it was made for one trap, so it is removed, not kept.
  void Burst();
  float heldFor_ = 0.0f;
  bool released_ = false;
};

}  // namespace rb
