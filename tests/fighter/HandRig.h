#pragma once
// A fighter reduced to its two hands: a root with the fighter record and two kinematic hand spheres
// that stay where they are put, so what touches them, and when, is decided by the test. Things to
// hold (weapons, items, other fighters' records) are made beside them without gravity.
#include <string>

#include "FighterScene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "state/ItemStats.h"

namespace rb::fighter_test {

class HandRig : public FighterScene {
 public:
  static constexpr float kHandRadius = 0.14f;
  static constexpr float kHandMass = 0.5f;
  // The hands' centres: 0.3 m apart at chest height.
  static constexpr float kHandY = 1.5f;
  static constexpr float kHandX = 0.15f;
  // Things to hold reach 1 cm into a hand; being weightless, they carry heavy drag so the
  // contact's push does not float them away before a hand is allowed to take them.
  static constexpr float kReach = 0.01f;
  static constexpr float kHeldDrag = 20.0f;

  explicit HandRig(int autoGrabSetting = 0) {
    data->autoGrabSetting = autoGrabSetting;
    World& w = engine.world();
    GameObject& root = w.CreateObject("Fighter");
    root.SetTag(RagdollPlayer::kTag);
    root.SetLayer(RagdollPlayer::kRootLayer);
    fighter = &root.AddComponent<RagdollPlayer>();
    fighter->isPlayer = true;
    fighter->isGrounded = true;
    left = &Hand("HandL", -kHandX);
    right = &Hand("HandR", kHandX);
    fighter->fistL = left;
    fighter->fistR = right;
  }

  /// A weapon whose handle (a capsule along z, tagged "Grabbable") lies between the hands and
  /// reaches 1 cm into each.
  GameObject& Weapon(const std::string& name, bool singleHanded) {
    GameObject& root = engine.world().CreateObject(name);
    root.SetTag("Weapon");
    root.transform().SetPosition(Vec3(0.0f, kHandY, 0.0f));
    WeaponMainInfo& info = root.AddComponent<WeaponMainInfo>();
    info.isSingleHanded = singleHanded;
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.drag = kHeldDrag;
    body.mass = 1.0f;
    GameObject& grip = engine.world().CreateObject("Grip", &root);
    grip.SetTag("Grabbable");
    CapsuleCollider& c = grip.AddComponent<CapsuleCollider>();
    c.direction = 2;
    c.height = 0.6f;
    c.radius = kHandX - kHandRadius + kReach;
    return root;
  }

  /// A throwable item (root tagged "Grabbable" with its stats record) touching the right hand from
  /// above (`side` 1) or below (-1).
  GameObject& Item(const std::string& name, bool withStats = true, float mass = 1.0f, float side = 1.0f) {
    GameObject& root = engine.world().CreateObject(name);
    root.SetTag("Grabbable");
    root.transform().SetPosition(Vec3(kHandX, kHandY + side * (kHandRadius + 0.1f - kReach), 0.0f));
    if (withStats) root.AddComponent<ItemStats>();
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.drag = kHeldDrag;
    body.mass = mass;
    root.AddComponent<SphereCollider>().radius = 0.1f;
    return root;
  }

  /// Another fighter's record on a body touching the right hand from above (`side` 1) or below
  /// (-1). Its record is a plain one: the component is switched off, so only the hands use it.
  RagdollPlayer& OtherFighter(const std::string& name, int team, float mass = 10.0f, float side = 1.0f) {
    GameObject& root = engine.world().CreateObject(name);
    root.SetTag(RagdollPlayer::kTag);
    RagdollPlayer& rp = root.AddComponent<RagdollPlayer>();
    rp.SetEnabled(false);
    rp.team = team;
    GameObject& part = engine.world().CreateObject("Chest", &root);
    part.SetTag(RagdollPlayer::kTag);
    part.transform().SetPosition(Vec3(kHandX, kHandY + side * (kHandRadius + 0.2f - kReach), 0.0f));
    Rigidbody& body = part.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.drag = kHeldDrag;
    body.mass = mass;
    part.AddComponent<SphereCollider>().radius = 0.2f;
    return rp;
  }

  /// Steps until `done` holds or `seconds` pass; the seconds it took (or -1).
  template <class F>
  float StepUntil(F done, float seconds) {
    const int n = static_cast<int>(seconds / kDt + 0.5f);
    for (int i = 0; i < n; ++i) {
      if (done()) return static_cast<float>(i) * kDt;
      Steps(1);
    }
    return done() ? seconds : -1.0f;
  }

  RagdollPlayer* fighter = nullptr;
  RagdollHand* left = nullptr;
  RagdollHand* right = nullptr;

 private:
  RagdollHand& Hand(const std::string& name, float x) {
    GameObject& o = engine.world().CreateObject(name, &fighter->gameObject());
    o.SetTag(RagdollPlayer::kTag);
    o.SetLayer(RagdollPlayer::kBodyLayer);
    o.transform().SetPosition(Vec3(x, kHandY, 0.0f));
    Rigidbody& body = o.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.canSleep = false;  // as a fighter's parts: awake, so resting contacts keep reporting
    body.mass = kHandMass;
    o.AddComponent<SphereCollider>().radius = kHandRadius;
    return o.AddComponent<RagdollHand>();
  }
};

}  // namespace rb::fighter_test
