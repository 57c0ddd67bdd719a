#pragma once
// One of a pair of portals: a fighter who walks into one comes out beside the other. The portal a
// stage places makes its partner near a random spawn point on its first frame, moves itself next
// to another spawn point a second later when it was placed outside the arena, and flickers its
// navigation obstacle so that bots sometimes walk through it and sometimes round it.
#include <optional>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshObstacle.h"

namespace rb {

class MainScript;

class Portal : public Component {
 public:
  static constexpr const char* kTypeName = "Portal";
  /// A scene portal this far (horizontally) from the world origin stands outside the arena.
  static constexpr float kOffsetDistance = 30.0f;
  /// A partner (or a moved portal) stands at a spawn point at least this far from the portal.
  static constexpr float kPartnerDistance = 15.0f;
  /// Room a fighter's root needs at an exit, free of the arena's solid pieces.
  static constexpr float kExitClearance = 0.5f;
  /// An exit's ground is looked for from this high above the partner down this far (m); it must lie
  /// within a step of the partner's own floor.
  static constexpr float kExitProbeAbove = 3.0f;
  static constexpr float kExitProbeDepth = 6.0f;
  static constexpr float kExitStep = 0.75f;
  /// Height of a fighter's root above the ground when it comes out (m), whatever it was going in.
  static constexpr float kMinLift = 1.0f;
  static constexpr float kMaxLift = 3.0f;
  /// What a fighter's hands hold goes through with it only this close to its root (m); a grip
  /// stretched farther lets go.
  static constexpr float kCarryReach = 3.0f;

  Ref<MainScript> mainScript;
  Ref<GameObject> portalPrefab;
  Ref<GameObject> targetPortal;
  Ref<NavMeshObstacle> navBlocker;
  bool isOffset = false;
  Vec3 newPos{0.0f};

  void OnFirstFrame() override;
  void OnTriggerEnter(Collider& other) override;

  static void Reflect(Fields<Portal>& f) {
    f("mainScript", &Portal::mainScript)("portalPrefab", &Portal::portalPrefab)("targetPortal", &Portal::targetPortal)(
        "navBlocker", &Portal::navBlocker)("isOffset", &Portal::isOffset)("newPos", &Portal::newPos);
  }

 private:
  /// Bodies a look for the ground may pass before it gives up; how far above a spawn point the
  /// look starts, so a point in a raised floor's top still finds it.
  static constexpr int kGroundProbeBodies = 8;
  static constexpr float kSpawnProbeAbove = 0.5f;

  Routine Reset();
  Routine NavBlocker();
  /// A point beside a spawn point far enough from this portal; nothing when the stage has none.
  bool PlaceNearSpawn(Vec3& out);
  /// True when a solid static piece of the arena stands at `at`.
  bool Blocked(const Vec3& at) const;
  /// Height of the arena's ground under `from`, at most `depth` below it; bodies are looked past.
  std::optional<float> GroundBelow(const Vec3& from, float depth) const;
  /// True when `at` has ground within a step of `floor` below it (looked for from above `baseY`)
  /// and no scenery in the way.
  bool Stands(const Vec3& at, std::optional<float> floor, float baseY) const;
  /// Where a root `lift` above the ground comes out beside `partner`, with room for the things at
  /// `carried` (offsets from the root); nothing when every place beside it is off its floor or
  /// taken by scenery.
  std::optional<Vec3> Exit(const Transform& partner, float lift, const std::vector<Vec3>& carried) const;
};

}  // namespace rb
