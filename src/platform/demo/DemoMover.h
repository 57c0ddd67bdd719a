#pragma once
// The demo scene's marker: W/A/S/D (or the arrow keys) and a gamepad's left stick move it over
// the floor along the world axes (W is +z, away from a camera behind it), turning it to face
// where it goes; Space or a gamepad's South button fires its particle burst with a sound.
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/render/ParticleSystem.h"

namespace rb {

class DemoMover : public Component {
 public:
  static constexpr const char* kTypeName = "DemoMover";

  float speed = 4;            ///< Metres a second at full input.
  float turnSpeed = 720;      ///< Degrees a second it turns toward where it goes.
  float arenaHalfSize = 12;   ///< It stays within this many metres of the origin along x and z.
  Ref<ParticleSystem> burst;  ///< Played on Space / South.
  Ref<AudioSource> burstSound;  ///< Its clip plays once over whatever it plays, per burst.
  // ---- Read-outs ----
  float distance = 0;         ///< Metres moved since the scene started.
  float heading = 0;          ///< Degrees about y it faces (0 is +z, 90 is +x).
  int bursts = 0;             ///< Bursts fired.

  /// Fires the burst and its sound.
  void Burst();

  void OnFrame() override;

  static void Reflect(Fields<DemoMover>& f) {
    f("speed", &DemoMover::speed)("turnSpeed", &DemoMover::turnSpeed)("arenaHalfSize", &DemoMover::arenaHalfSize)(
        "burst", &DemoMover::burst)("burstSound", &DemoMover::burstSound)("distance", &DemoMover::distance)(
        "heading", &DemoMover::heading)("bursts", &DemoMover::bursts);
    f.Op("Burst", &DemoMover::Burst);
  }
};

}  // namespace rb
