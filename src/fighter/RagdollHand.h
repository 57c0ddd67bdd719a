#pragma once
// A hand part. Whatever grabbable thing it touches is welded to it by a fixed joint made at run
// time: a weapon its fighter owns, a throwable item, a loose grabbable piece, another fighter. It
// lets go when the fighter asks, when what it holds is gone, inactive or torn off, when its fighter
// dies, when the grip breaks, or when it has not touched what it holds for a second; after a
// release it cannot grab for a second.
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/Rigidbody.h"
#include "state/ItemStats.h"
#include "state/WeaponMainInfo.h"

namespace rb {

class GameData;
class RagdollPlayer;

class RagdollHand : public Component {
 public:
  static constexpr const char* kTypeName = "RagdollHand";

  /// Grips on items, scenery and fighters tear above this force and torque (N, N·m); weapons are
  /// held by a grip that never tears.
  static constexpr float kGripBreakLimit = 4200.0f;
  /// The hand's mass while it holds an item or a piece of scenery, and while it holds a fighter,
  /// as multiples of its own: a heavier hand drags what it holds instead of being dragged.
  static constexpr float kItemMassFactor = 2.0f;
  static constexpr float kFighterMassFactor = 5.0f;
  /// Seconds a released hand cannot grab.
  static constexpr float kReleaseSeconds = 1.0f;
  /// The hold check looks this often (s), five times, before it lets go.
  static constexpr float kHoldCheckSeconds = 0.2f;
  static constexpr int kHoldChecks = 4;
  /// Seconds before a grabbed fighter and its grabber go for each other, and between renewals.
  static constexpr float kGrabAlertSeconds = 0.25f;
  static constexpr float kGrabRenewSeconds = 1.0f;
  /// Grabbing a knocked-out fighter keeps it down this much longer, up to this count.
  static constexpr int kGrabSleepExtension = 2;
  static constexpr int kGrabSleepExtendUpTo = 9;

 private:
  Ref<RagdollPlayer> rp;

 public:
  Ref<Rigidbody> rb;  ///< the hand's rigid body

 private:
  float defMass = 0.0f;

 public:
  Ref<FixedJoint> fj;                 ///< the grab joint while the hand holds something
  Ref<GameObject> pickedItem;         ///< a weapon's or fighter's root, an item's touched object
  Ref<WeaponMainInfo> pickedWeapon;
  Ref<RagdollPlayer> pickedRP;
  Ref<GameObject> holdedPart;         ///< the touched object the joint grips
  bool enableGrab = true;

 private:
  bool holding = false;
  bool isCheckingHolding = false;
  Ref<WeaponMainInfo> weaponMainInfo;  ///< the weapon the hand last touched by its grip
  Ref<ItemStats> itemStats;

 public:
  /// While holding a fighter: the grip's squared force / 1000 (what a drag knock-out measures).
  float draggingForce = 0.0f;

 private:
  bool isHoldingPlayer = false;

 public:
  /// True while the grip holds a fighter.
  bool IsHoldingPlayer() const { return isHoldingPlayer; }
  /// Lets go at once, as if its fighter asked: what it holds (or its holder) is being taken away.
  void LetGo();
  /// The hand's mass when it holds nothing.
  float DefaultMass() const { return defMass; }

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnCollisionContinue(const Collision& c) override;
  void OnCollisionEnd(const Collision& c) override;
  void OnJointBreak(float force) override;
  static void Reflect(Fields<RagdollHand>& f);

 private:
  /// Lets go of everything; at most once a second.
  Routine Dropping();
  /// Lets go once the hand has not touched what it holds for a second.
  Routine CheckHolding();
  /// Makes a held enemy and this fighter each other's target while the grip lasts.
  Routine GrabbingEnemy();

  /// The grab joint, unless it is already on its way out.
  FixedJoint* Grip() const;
  /// Welds the hand to `body`; a breakable grip, and a hand `massFactor` times heavier, unless
  /// `unbreakable`.
  void Weld(Rigidbody& body, bool unbreakable, float massFactor);
  void GrabWeapon(const Collision& c, GameObject& root);
  void GrabItem(const Collision& c, GameObject& root, bool allowed);
  void GrabFighter(const Collision& c, GameObject& root);
  /// Items, scenery and fighters are grabbed on any contact with automatic grabbing on, else
  /// only while the fighter bends to pick.
  bool MayGrabLoose() const;
  GameData* FindGameData() const;
  void FindFighter();
};

}  // namespace rb
