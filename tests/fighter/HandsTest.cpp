// The hands' grab and release rules on a fighter reduced to two hands that stay where they are put.
#include <gtest/gtest.h>

#include "HandRig.h"
#include "fighter/MagicHand.h"
#include "platform/physics/ConfigurableJoint.h"

namespace rb::fighter_test {
namespace {

// Puts weapons, items and other fighters' records against a rig's two hands, steps the engine, and
// reads back what each hand holds, who owns it and how the grip changes masses and forces. A grab
// shows in the hand's joint `fj` and its picked and held references; a hand counts as holding only
// while that joint exists and is joined. The fighter's flags steer the hands: `isPicking` lets
// them take what they would otherwise leave, `isDropping` ends their grips. Each case builds a
// fresh HandRig, so no grip or timer carries over, and a step is 0.02 s, so 50 steps make a
// second.
bool Holds(const RagdollHand& h) { return h.fj && h.fj->IsJoined(); }

// The grip capsule's radius is 0.15 - 0.14 + 0.01 = 0.02 m, so it touches both hands from the
// first step. The number of hands that close on it therefore comes from `isSingleHanded`, not from
// reach.
TEST(Hands, ASingleHandedWeaponIsHeldByOneHandAndATwoHandedOneByBoth) {
  struct Case {
    bool singleHanded;
    int hands;
  };
  for (const Case c : {Case{true, 1}, Case{false, 2}}) {
    SCOPED_TRACE(c.singleHanded ? "single-handed" : "two-handed");
    HandRig rig;
    GameObject& weapon = rig.Weapon("Sword", c.singleHanded);
    WeaponMainInfo& info = *weapon.GetComponent<WeaponMainInfo>();
    rig.Steps(25);
    EXPECT_EQ(Holds(*rig.left) + Holds(*rig.right), c.hands);
    // Which hand takes a single-handed weapon is left open: the empty one must have no picked
    // item, and the details are checked on whichever one holds.
    for (const RagdollHand* h : {rig.left, rig.right}) {
      if (!Holds(*h)) {
        EXPECT_FALSE(h->pickedItem);
        continue;
      }
      EXPECT_EQ(h->pickedItem.Get(), &weapon);
      EXPECT_EQ(h->pickedWeapon.Get(), &info);
      EXPECT_EQ(h->holdedPart.Get(), weapon.FindChild("Grip"));
      EXPECT_EQ(h->fj->breakForce, kPhysicsInfinity) << "a weapon's grip never tears";
      EXPECT_FLOAT_EQ(h->rb->mass, HandRig::kHandMass) << "a weapon leaves the hand's mass alone";
    }
    EXPECT_TRUE(info.isHolding);
    EXPECT_EQ(info.ownedBy.Get(), &rig.fighter->gameObject()) << "an unowned weapon becomes the grabber's";
  }
}

// Each row changes the owner, the auto grab setting or the picking flag for one kind of thing.
// Ownership decides for weapons, which are taken even with auto grab off; items, pieces and
// fighters need auto grab on or a fighter that is picking.
TEST(Hands, WhatIsGrabbedDependsOnOwnerSettingAndPicking) {
  struct Case {
    const char* what;
    const char* thing;  // "weapon", "item", "fighter", "piece" (grabbable part of something else)
    int autoGrab;       // 0 on, 1 off
    bool picking;
    // Read only by the weapon rows; false there means the rig's own fighter is the owner, not that
    // the weapon has none.
    bool otherOwner;
    bool grabbed;
  };
  const Case cases[] = {
      {"an owned weapon, auto grab off", "weapon", 1, false, false, true},
      {"another fighter's weapon", "weapon", 0, false, true, false},
      {"an item, auto grab on", "item", 0, false, false, true},
      {"an item, auto grab off", "item", 1, false, false, false},
      {"an item, auto grab off, picking", "item", 1, true, false, true},
      {"an item without stats", "bare item", 0, false, false, false},
      {"a grabbable piece, auto grab on", "piece", 0, false, false, true},
      {"a grabbable piece, auto grab off", "piece", 1, false, false, false},
      {"a fighter, auto grab on", "fighter", 0, false, false, true},
      {"a fighter, auto grab off", "fighter", 1, false, false, false},
      {"a fighter, auto grab off, picking", "fighter", 1, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandRig rig(c.autoGrab);
    rig.fighter->isPicking = c.picking;
    const std::string thing = c.thing;
    GameObject* held = nullptr;
    // Stays 1 for a weapon, whose grip must not change the hand's mass; the other branches set the
    // factor for their kind.
    float massFactor = 1.0f;
    if (thing == "weapon") {
      held = &rig.Weapon("Sword", true);
      GameObject& other = rig.engine.world().CreateObject("Other");
      // The owner is set before the first step, so the hand already finds it at first contact.
      held->GetComponent<WeaponMainInfo>()->ownedBy = c.otherOwner ? &other : &rig.fighter->gameObject();
    } else if (thing == "item" || thing == "bare item") {
      held = &rig.Item("Rock", thing == "item");
      massFactor = RagdollHand::kItemMassFactor;
    } else if (thing == "piece") {
      GameObject& cart = rig.engine.world().CreateObject("Cart");
      // Made without stats, like the refused bare item. What makes it grabbable is its parent: the
      // hand then holds the cart as the item and the handle as the part.
      held = &rig.Item("Handle", false);
      held->SetTag("Grabbable");
      held->SetParent(&cart, true);
      massFactor = RagdollHand::kItemMassFactor;
    } else {
      held = &rig.OtherFighter("Enemy", 1).gameObject();
      massFactor = RagdollHand::kFighterMassFactor;
    }
    rig.Steps(25);
    // The right hand is looked at only when the left has no joint, so a refused weapon, which
    // touches both hands, would still fail the check below if the left one had taken it.
    const RagdollHand* hand = rig.left->fj ? rig.left : rig.right;
    EXPECT_EQ(Holds(*hand), c.grabbed);
    if (!c.grabbed) {
      EXPECT_FALSE(hand->pickedItem);
      EXPECT_FLOAT_EQ(hand->rb->mass, HandRig::kHandMass);
      continue;
    }
    // The factor multiplies the hand's own 0.5 kg, not the mass of the thing held.
    EXPECT_FLOAT_EQ(hand->rb->mass, HandRig::kHandMass * massFactor);
    if (thing == "weapon") {
      EXPECT_EQ(hand->pickedItem.Get(), held);
    } else if (thing == "piece") {
      EXPECT_EQ(hand->pickedItem.Get(), held->Parent()) << "a piece's whole object is what is held";
      EXPECT_EQ(hand->holdedPart.Get(), held);
      EXPECT_EQ(hand->fj->breakForce, RagdollHand::kGripBreakLimit);
    } else if (thing == "item") {
      EXPECT_EQ(hand->pickedItem.Get(), held);
      EXPECT_EQ(held->GetComponent<ItemStats>()->ownedBy.Get(), &rig.fighter->gameObject());
      EXPECT_EQ(hand->fj->breakForce, RagdollHand::kGripBreakLimit);
      EXPECT_EQ(hand->fj->breakTorque, RagdollHand::kGripBreakLimit);
    } else {
      EXPECT_EQ(hand->pickedItem.Get(), held);
      EXPECT_EQ(hand->pickedRP.Get(), held->GetComponent<RagdollPlayer>());
      EXPECT_TRUE(hand->IsHoldingPlayer());
    }
  }
}

// Auto grab is on and the rock is a valid item touching the right hand, so the one condition each
// row sets is what must stop the grab.
TEST(Hands, NoGrabWhilePunchingKnockedOutOrDeadNorOfItsOwnBodyOrABrokenPart) {
  struct Case {
    const char* what;
    // A plain function pointer; the rows' lambdas capture nothing, so they convert to it.
    void (*set)(HandRig&, GameObject& item);
  };
  const Case cases[] = {
      {"punching", [](HandRig& r, GameObject&) { r.fighter->isPunching = true; }},
      {"knocked out", [](HandRig& r, GameObject&) { r.fighter->isSleeping = true; }},
      {"dead", [](HandRig& r, GameObject&) { r.fighter->isDead = true; }},
      {"its own body", [](HandRig& r, GameObject& item) { item.SetParent(&r.fighter->gameObject(), true); }},
      {"a torn-off part", [](HandRig&, GameObject& item) { item.SetTag("Broken"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandRig rig;
    GameObject& item = rig.Item("Rock");
    // Must come before any step: the hand could otherwise take the rock at first contact, and the
    // row would test a release instead of a refusal.
    c.set(rig, item);
    rig.Steps(25);
    EXPECT_FALSE(rig.left->fj);
    EXPECT_FALSE(rig.right->fj);
  }
}

TEST(Hands, ADestroyedHeldItemIsLetGoAtOnceAndTheHandGrabsAgainOnlyASecondLater) {
  HandRig rig;
  GameObject& first = rig.Item("First");
  rig.Steps(5);
  ASSERT_TRUE(Holds(*rig.right));
  rig.engine.world().Destroy(first);
  // One step is enough for the hand to drop its references, restore its mass and switch grabbing
  // off. It also uses up the first 0.02 s of the wait timed below.
  rig.Steps(1);
  EXPECT_FALSE(rig.right->fj);
  EXPECT_FALSE(rig.right->pickedItem);
  EXPECT_FALSE(rig.right->holdedPart);
  EXPECT_FALSE(rig.right->enableGrab);
  EXPECT_FLOAT_EQ(rig.right->rb->mass, HandRig::kHandMass);

  // A new item is in the hand's reach at once, but the hand takes it only after its second off.
  GameObject& second = rig.Item("Second");
  const float took = rig.StepUntil([&] { return rig.right->pickedItem.Get() == &second; }, 2.0f);
  // StepUntil gives -1 when the item is not taken within 2 s, so this lower bound also fails if
  // the hand never grabs again.
  EXPECT_GE(took, 0.9f);
  EXPECT_LE(took, 1.1f);
  EXPECT_TRUE(rig.right->enableGrab);
}

// The rock is weightless and the hand kinematic, so the joint keeps the rock in place while its
// collider is off, and switching the collider back on restores the overlap.
TEST(Hands, AGripThatLosesContactForASecondLetsGoUnlessContactReturns) {
  struct Case {
    const char* what;
    float touchAgainAfter;  // seconds; negative: never
    bool released;
  };
  const Case cases[] = {{"never touched again", -1.0f, true}, {"touched again after half a second", 0.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandRig rig;
    GameObject& item = rig.Item("Rock");
    rig.Steps(5);
    ASSERT_TRUE(Holds(*rig.right));
    SphereCollider* shape = item.GetComponent<SphereCollider>();
    // Held on but out of touch: without its collider the item no longer reports contact.
    shape->SetEnabled(false);
    float releasedAt = -1.0f;
    // Runs for 2 s, twice the time a lost contact is allowed, so a late release would show in the
    // row that expects none.
    for (int i = 1; i <= 100; ++i) {
      rig.Steps(1);
      const float t = static_cast<float>(i) * FighterScene::kDt;
      // Times fall on multiples of 0.02 s, so a tolerance of 0.001 matches a single step: for 0.5
      // s that is i = 25. The negative value of the other row never switches the collider on.
      if (c.touchAgainAfter >= 0.0f && std::abs(t - c.touchAgainAfter) < 1e-3f) shape->SetEnabled(true);
      // Keeps only the first time the joint is gone; -1 means the grip lasted through the loop.
      if (releasedAt < 0.0f && !rig.right->fj) releasedAt = t;
    }
    if (c.released) {
      EXPECT_GE(releasedAt, 0.95f);
      EXPECT_LE(releasedAt, 1.1f);
      EXPECT_FALSE(item.GetComponent<ItemStats>()->ownedBy) << "a released item loses its owner";
    } else {
      EXPECT_LT(releasedAt, 0.0f);
      EXPECT_TRUE(Holds(*rig.right));
    }
  }
}

// Both things weigh 1 kg and get the same push, so the difference lies in the grip: an item's has
// a finite break force, a weapon's an infinite one.
TEST(Hands, ATornGripLetsGoButAWeaponsGripHolds) {
  struct Case {
    const char* what;
    bool weapon;
    bool tears;
  };
  for (const Case c : {Case{"an item", false, true}, Case{"a weapon", true, false}}) {
    SCOPED_TRACE(c.what);
    HandRig rig;
    GameObject& thing = c.weapon ? rig.Weapon("Sword", true) : rig.Item("Rock");
    rig.Steps(5);
    // Remembered before the push, because afterwards a torn grip no longer tells which hand held
    // the thing.
    RagdollHand* hand = rig.left->fj ? rig.left : rig.right;
    ASSERT_TRUE(Holds(*hand));
    // 20000 N for one step: far past the 4200 N a breakable grip takes.
    thing.GetComponent<Rigidbody>()->AddForce(Vec3(0, 0, 20000.0f), ForceMode::Force);
    rig.Steps(2);
    EXPECT_EQ(!hand->fj, c.tears);
    EXPECT_EQ(!hand->pickedItem, c.tears);
    if (c.tears) {
      EXPECT_FALSE(hand->enableGrab);
      EXPECT_FLOAT_EQ(hand->rb->mass, HandRig::kHandMass);
      EXPECT_FALSE(thing.GetComponent<ItemStats>()->ownedBy);
    }
  }
}

// Unlike an item, which loses its owner on release, a dropped weapon stays its owner's, and a hand
// takes its own fighter's weapon even with auto grab off.
TEST(Hands, ReleasingAWeaponClearsItsHoldButKeepsItsOwner) {
  HandRig rig;
  GameObject& weapon = rig.Weapon("Sword", true);
  rig.Steps(5);
  WeaponMainInfo& info = *weapon.GetComponent<WeaponMainInfo>();
  ASSERT_TRUE(info.isHolding);
  rig.fighter->isDropping = true;
  rig.Steps(2);
  EXPECT_FALSE(rig.left->fj);
  EXPECT_FALSE(rig.right->fj);
  EXPECT_FALSE(info.isHolding);
  EXPECT_EQ(info.ownedBy.Get(), &rig.fighter->gameObject());
  EXPECT_FALSE(rig.fighter->isDropping) << "the fighter stops asking once no hand holds anything";
}

TEST(Hands, PickDropBendsToPickWhenFreeAndDropsEverythingWhenHolding) {
  // Automatic grabbing off: the item in reach is taken only during the bend.
  HandRig rig(1);
  GameObject& item = rig.Item("Rock");
  // A full second in contact without a grab shows that touch alone is not enough with this
  // setting.
  rig.Steps(50);
  ASSERT_FALSE(rig.right->fj);
  rig.fighter->PickDrop();
  EXPECT_TRUE(rig.fighter->isPicking);
  rig.Steps(5);
  EXPECT_EQ(rig.right->pickedItem.Get(), &item);
  // With the 5 steps before, 35 x 0.02 = 0.7 s have passed since the bend began, beyond its half
  // second. The grip must outlast the bend that allowed it.
  rig.Steps(30);
  EXPECT_FALSE(rig.fighter->isPicking) << "the bend lasts half a second";
  EXPECT_TRUE(Holds(*rig.right));

  // The same call now takes its other branch, because a hand holds something.
  rig.fighter->PickDrop();
  EXPECT_TRUE(rig.fighter->isDropping);
  EXPECT_FALSE(rig.fighter->isPicking);
  rig.Steps(2);
  EXPECT_FALSE(rig.right->fj);
  EXPECT_FALSE(rig.fighter->isDropping);
}

// Each row breaks one of the three conditions with both hands empty; the call then asks for a drop
// instead of a bend.
TEST(Hands, PickDropOnlyBendsWhenGroundedAwakeAndAlive) {
  struct Case {
    const char* what;
    bool grounded, sleeping, dead;
  };
  const Case cases[] = {{"airborne", false, false, false}, {"knocked out", true, true, false}, {"dead", true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandRig rig;
    rig.Steps(1);
    rig.fighter->isGrounded = c.grounded;
    rig.fighter->isSleeping = c.sleeping;
    rig.fighter->isDead = c.dead;
    // Checked with no step in between, since a fighter whose hands hold nothing clears
    // `isDropping` again when stepped.
    rig.fighter->PickDrop();
    EXPECT_FALSE(rig.fighter->isPicking);
    EXPECT_TRUE(rig.fighter->isDropping);
  }
}

// A grab adds 2 to the count of a sleeping fighter whose count is below 10, so 9 becomes 11, past
// the limit, while 10 stays 10. An awake fighter's count is left alone.
TEST(Hands, GrabbingAKnockedOutFighterKeepsItDownLongerBelowTenSeconds) {
  struct Case {
    int before, after;
    bool sleeping;
  };
  for (const Case c : {Case{9, 11, true}, Case{10, 10, true}, Case{3, 5, true}, Case{3, 3, false}}) {
    SCOPED_TRACE(c.before);
    HandRig rig;
    RagdollPlayer& held = rig.OtherFighter("Enemy", 1);
    held.isSleeping = c.sleeping;
    held.sleepCount = c.before;
    // The grip lasts for several of these steps, so an exact rise of 2 also shows that it is added
    // once per grab, not once per step.
    rig.Steps(5);
    ASSERT_EQ(rig.right->pickedRP.Get(), &held);
    EXPECT_EQ(held.sleepCount, c.after);
  }
}

// The rig's fighter is on team 0. Both enemies get and become a target, but the bot of rank 0 is
// not turned active; a teammate causes neither.
TEST(Hands, AGrabbedEnemyAndItsGrabberTargetEachOtherAndBotsTurnActive) {
  struct Case {
    const char* what;
    int team;
    int rank;
    bool targets;
    bool active;
  };
  const Case cases[] = {{"an enemy bot of rank 2", 1, 2, true, true},
                        {"an enemy bot of rank 0", 1, 0, true, false},
                        {"a teammate", 0, 2, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HandRig rig;
    RagdollPlayer& held = rig.OtherFighter("Other", c.team);
    held.botRank = c.rank;
    rig.Steps(3);
    ASSERT_EQ(rig.right->pickedRP.Get(), &held);
    rig.Steps(14);  // 0.28 s after the grab
    EXPECT_EQ(held.targetEnemy.Get() == rig.fighter, c.targets);
    EXPECT_EQ(rig.fighter->targetEnemy.Get() == &held, c.targets);
    EXPECT_EQ(held.botCommand == "active", c.active);
    // A teammate's grip sets no target, so there is nothing to renew.
    if (!c.targets) continue;
    // Renewed every second while the grip lasts, and no longer after it.
    held.targetEnemy = nullptr;
    // 55 steps are 1.1 s, just over one renewal period, so the cleared target must have been set
    // again.
    rig.Steps(55);
    EXPECT_EQ(held.targetEnemy.Get(), rig.fighter);
    // The grip must end before the body is moved away, and the target is cleared after that, so a
    // target found at the end could only come from a renewal that outlived the grip.
    rig.fighter->isDropping = true;
    rig.Steps(2);
    held.gameObject().FindChild("Chest")->transform().SetPosition(Vec3(5.0f, 0.5f, 0.0f));  // out of reach
    held.targetEnemy = nullptr;
    rig.Steps(55);
    EXPECT_FALSE(held.targetEnemy);
  }
}

// With 98.1 N on the grip the expected value is 98.1 x 98.1 / 1000, about 9.62. The body is placed
// below the hand (side -1) so that it hangs from the joint instead of resting on the hand.
TEST(Hands, DraggingForceIsTheSquaredGripForceOverAThousandOnlyForAFighter) {
  struct Case {
    const char* what;
    bool fighter;
  };
  for (const Case c : {Case{"a fighter", true}, Case{"an item", false}}) {
    SCOPED_TRACE(c.what);
    HandRig rig;
    // 10 kg hanging from the right hand: the grip carries its weight, 98.1 N.
    GameObject& held = c.fighter ? *rig.OtherFighter("Enemy", 1, 10.0f, -1.0f).gameObject().FindChild("Chest")
                                 : rig.Item("Rock", true, 10.0f, -1.0f);
    // The grab happens while the body is still weightless; gravity comes on only once the joint
    // can carry it.
    rig.Steps(5);
    ASSERT_TRUE(Holds(*rig.right));
    Rigidbody& body = *held.GetComponent<Rigidbody>();
    body.useGravity = true;
    body.drag = 0.0f;  // drag would carry part of the weight
    // 0.8 s for the swing and the joint's force to settle to the plain weight before it is read.
    rig.Steps(40);
    const float weight = 10.0f * 9.81f;
    if (c.fighter) {
      EXPECT_NEAR(rig.right->draggingForce, weight * weight / 1000.0f, 0.5f);
    } else {
      EXPECT_EQ(rig.right->draggingForce, 0.0f);
    }
  }
}

// Follows one hand through idle, punching, holding and dropping, and checks that what holding
// changes, the hand's drag and the arm's mass, is put back afterwards.
TEST(Hands, AMagicHandFloatsWhatItHoldsAndGlowsWhileHoldingOrPunching) {
  HandRig rig;
  GameObject& hand = rig.right->gameObject();
  // The hand hangs from an arm by its configurable joint; its first child is the glow.
  GameObject& glow = rig.engine.world().CreateObject("Glow", &hand);
  GameObject& arm = rig.engine.world().CreateObject("Arm", &rig.fighter->gameObject());
  arm.transform().SetPosition(Vec3(HandRig::kHandX, HandRig::kHandY + 0.5f, 0.0f));
  Rigidbody& armBody = arm.AddComponent<Rigidbody>();
  armBody.isKinematic = true;
  // Differs from the mass set while holding, and is the value the last check expects back.
  armBody.mass = 1.5f;
  // The joint's connected body is what ties the hand to the arm whose mass changes during a hold.
  hand.AddComponent<ConfigurableJoint>().connectedBody = &armBody;
  hand.AddComponent<MagicHand>();
  Rigidbody& handBody = *hand.GetComponent<Rigidbody>();
  rig.Steps(2);
  EXPECT_FALSE(glow.ActiveSelf());
  EXPECT_EQ(handBody.drag, 0.0f);

  // Punching lights the glow with nothing held. It is switched off again before the rock appears,
  // because a punching hand does not grab.
  rig.fighter->isPunching = true;
  rig.Steps(1);
  EXPECT_TRUE(glow.ActiveSelf()) << "glows while punching";
  rig.fighter->isPunching = false;
  rig.Steps(1);
  EXPECT_FALSE(glow.ActiveSelf());

  rig.Item("Rock");
  rig.Steps(5);
  ASSERT_TRUE(Holds(*rig.right));
  EXPECT_TRUE(glow.ActiveSelf()) << "glows while holding";
  EXPECT_EQ(handBody.drag, MagicHand::kHoldingDrag);
  EXPECT_FLOAT_EQ(armBody.mass, MagicHand::kHoldingArmMass);

  rig.fighter->isDropping = true;
  rig.Steps(2);
  EXPECT_FALSE(glow.ActiveSelf());
  EXPECT_EQ(handBody.drag, 0.0f);
  EXPECT_FLOAT_EQ(armBody.mass, 1.5f);
}

}  // namespace
}  // namespace rb::fighter_test
