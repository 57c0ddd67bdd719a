#pragma once
// One of a pair of portals: a fighter who walks into one comes out beside the other. The portal a
// stage places makes its partner near a random spawn point on its first frame, moves itself next
// to another spawn point a second later when it was placed outside the arena, and flickers its
// navigation obstacle so that bots sometimes walk through it and sometimes round it.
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
  Routine Reset();
  Routine NavBlocker();
  /// A point beside a spawn point far enough from this portal; nothing when the stage has none.
  bool PlaceNearSpawn(Vec3& out);
  /// True when a solid static piece of the arena stands at `at`.
  bool Blocked(const Vec3& at) const;
};

}  // namespace rb
