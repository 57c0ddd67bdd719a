// The fighter's body in a running physics world: standing, walking, turning, jumping, going limp
// and waking, with the real fighter and skin templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "FighterScene.h"
#include "fighter/OffscreenIndicator.h"
#include "fighter/RagdollLeg.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "state/SkinMainInfo.h"

namespace rb::fighter_test {
namespace {

// Simulates fighters built from the real templates, one fixed physics step at a time, and checks
// how the body stands, walks, turns, jumps, falls and recovers. A test fills the catalogue, spawns
// a fighter, runs a few steps so that it sets itself up and settles, and then drives it through
// the stick, through calls such as Jump, or by writing its state directly. Scenes are built fresh
// inside the tests, per case where a table is used, so no physics state carries over from one case
// to the next. Limits are tolerances on measured motion, and several tests print the measurements
// to help when one has to be retuned.
struct Kind {
  const char* name;
  const char* skin;
};
// One skin of each special kind: standard, giant (1.5), small (0.8), runner, zombie, witch.
const Kind kKinds[] = {
    {"normal", "templates/skins/skin0"},  {"giant", "templates/skins/skin30"}, {"small", "templates/skins/skin26"},
    {"runner", "templates/skins/skin4"},  {"zombie", "templates/skins/skin43"}, {"witch", "templates/skins/skin20"},
};

// Despite sharing the suite's name this is no gtest fixture: the tests use TEST and construct it
// as a local object, which lets one test build a new scene for every row of its table.
class FighterBody : public FighterScene {
 public:
  // The catalogue holds just this one skin, hence index 0. The single step is what lets the
  // fighter finish its set-up; before it, parts such as the upper body cannot be relied on. The
  // check is an EXPECT because an ASSERT returns without a value and will not compile in a
  // function that returns a reference.
  RagdollPlayer& SpawnKind(const Kind& k, bool isPlayer = true) {
    Catalogue({k.skin});
    RagdollPlayer& rp = Spawn(0, Vec3(0.0f), isPlayer);
    Steps(1);
    EXPECT_TRUE(rp.isReady) << k.name;
    return rp;
  }
  // Gives null when the skin copy, the part or its leg component is absent. Callers dereference
  // the result at once, so they must ask for a part that carries a leg.
  static const RagdollLeg* Leg(const RagdollPlayer& rp, const char* part) {
    const GameObject* o = rp.activeSkin ? rp.activeSkin->FindChild(part) : nullptr;
    return o ? o->GetComponent<RagdollLeg>() : nullptr;
  }
};

TEST(FighterBody, IdleFightersOfEveryKindStayUprightForTwoMinutes) {
  for (const Kind& k : kKinds) {
    FighterBody scene;
    RagdollPlayer& rp = scene.SpawnKind(k);
    ASSERT_NE(rp.UpperBod(), nullptr) << k.name;
    scene.Steps(25);  // settle on the feet
    const Vec3 stood = rp.transform().Position();
    int upright = 0;
    // The largest distance at any step is kept, not the final one, so a fighter that wanders off
    // and comes back still fails.
    float worstDrift = 0.0f;
    constexpr int kSteps = 6000;  // 120 s
    for (int i = 0; i < kSteps; ++i) {
      scene.Steps(1);
      upright += FighterScene::Tilt(*rp.UpperBod()) <= 30.0f ? 1 : 0;
      worstDrift = std::max(worstDrift, glm::length(Flatten(rp.transform().Position() - stood)));
    }
    // A ratio of 0.99 over 6000 steps needs 5940 upright ones, which allows at most 60 steps, or
    // 1.2 s, beyond 30 degrees.
    const float ratio = static_cast<float>(upright) / kSteps;
    std::printf("[stand] %-7s upright %.4f, drift %.3f m\n", k.name, ratio, worstDrift);
    EXPECT_GE(ratio, 0.99f) << k.name;
    EXPECT_LE(worstDrift, 0.3f) << k.name;
    EXPECT_TRUE(FighterScene::AllFinite(rp.gameObject())) << k.name;
    EXPECT_TRUE(rp.isGrounded) << k.name;
  }
}

TEST(FighterBody, WalksAtTheSkinsSpeedWithAFullOrHalfPushedStick) {
  struct Case {
    Kind kind;
    Vec2 stick;
  };
  // The sticks differ in length as well as direction, yet all are held to the same full walkSpeed:
  // a push of 0.5 or 0.3 must cover as much ground as a push of 1.
  const Case cases[] = {{kKinds[0], {0, 1}}, {kKinds[0], {0, 0.5f}}, {kKinds[0], {-0.3f, 0}},
                        {kKinds[1], {0, 1}}, {kKinds[3], {0.7f, 0.7f}}, {kKinds[4], {0, -1}}};
  for (const Case& c : cases) {
    FighterBody scene;
    RagdollPlayer& rp = scene.SpawnKind(c.kind);
    scene.Steps(25);
    scene.HoldMove(c.stick);
    scene.Steps(10);  // into its stride
    const Vec3 from = rp.transform().Position();
    constexpr float kSeconds = 4.0f;
    int upright = 0;
    bool swung = false;
    float lastZ = 0.0f;
    for (int i = 0; i < static_cast<int>(kSeconds / FighterScene::kDt); ++i) {
      scene.Steps(1);
      upright += FighterScene::Tilt(*rp.UpperBod()) <= 30.0f ? 1 : 0;
      const GameObject* thigh = rp.activeSkin->FindChild("ThighL");
      const float z = thigh->GetComponent<ConfigurableJoint>()->targetRotation.z;
      // The first step only records the angle. Comparing it with the initial lastZ of 0 would
      // count a thigh that merely rests at an angle as a swing.
      swung = swung || (i > 0 && std::abs(z - lastZ) > 0.01f);
      lastZ = z;
    }
    const float walked = glm::length(Flatten(rp.transform().Position() - from));
    // No stick length enters the product. With a walkSpeed of 5, for example, 4 s would give 20 m,
    // and the 15 % tolerance would accept 17 to 23 m.
    const float expected = rp.skinMainInfo->walkSpeed * kSeconds;
    std::printf("[walk] %-7s stick (%.1f, %.1f): %.2f m of %.2f m (%.1f %%), upright %.3f\n", c.kind.name, c.stick.x,
                c.stick.y, walked, expected, 100.0f * walked / expected, static_cast<float>(upright) / (kSeconds / FighterScene::kDt));
    EXPECT_NEAR(walked, expected, 0.15f * expected) << c.kind.name;
    EXPECT_EQ(FighterBody::Leg(rp, "ThighL")->Status(), "walk") << c.kind.name;
    EXPECT_TRUE(swung) << c.kind.name << ": the legs follow the swing";
    EXPECT_TRUE(FighterScene::AllFinite(rp.gameObject()));
    // Walking follows the stick's direction (no camera: the stick's own frame).
    const Vec3 heading = glm::normalize(Flatten(rp.transform().Position() - from));
    // The stick's y becomes world z. Both vectors have unit length, so a dot product above 0.98
    // keeps the heading within about 11 degrees of the stick.
    EXPECT_GT(glm::dot(heading, glm::normalize(Vec3(c.stick.x, 0, c.stick.y))), 0.98f) << c.kind.name;
  }
}

TEST(FighterBody, TurnsToANewDirectionInOneStepAndStandsStillWithACentredStick) {
  FighterBody world;
  RagdollPlayer& rp = world.SpawnKind(kKinds[0]);
  world.Steps(25);
  const Vec3 still = rp.transform().Position();
  world.Steps(50);
  EXPECT_LT(glm::length(Flatten(rp.transform().Position() - still)), 0.05f) << "no step while the stick is centred";
  EXPECT_TRUE(rp.isIdling);
  world.HoldMove(Vec2(1, 0));
  world.Steps(1);  // the frame reads the stick after its physics step
  EXPECT_FALSE(rp.isIdling);
  // The next physics step turns the root, and the walk goes the new way at once; the limbs'
  // springs hold the body back by a few degrees for a few more steps.
  world.Steps(1);
  // This reading comes two steps after the stick moved: the first step only took in the new stick
  // value, the second turned the body.
  const float firstStep = QuatToEuler(rp.transform().Rotation()).y;
  world.Steps(4);
  const float settled = QuatToEuler(rp.transform().Rotation()).y;
  std::printf("[turn] 0 -> 90: %.2f after one step, %.2f after five\n", firstStep, settled);
  EXPECT_NEAR(firstStep, 90.0f, 5.0f);
  EXPECT_NEAR(settled, 90.0f, 0.5f);
  world.HoldMove(Vec2(0, -1));
  // One step to read the stick and five to turn, which is why the tolerance is still 2 degrees
  // here and tightens to 0.5 after 25 more steps.
  world.Steps(6);
  EXPECT_NEAR(QuatToEuler(rp.transform().Rotation()).y, 180.0f, 2.0f) << "a half turn swings past a little";
  world.Steps(25);
  EXPECT_NEAR(QuatToEuler(rp.transform().Rotation()).y, 180.0f, 0.5f);
}

TEST(FighterBody, GroundedFightersJumpAndAirborneOrSleepingOnesCannot) {
  FighterBody world;
  RagdollPlayer& rp = world.SpawnKind(kKinds[0]);
  world.Steps(50);
  ASSERT_TRUE(rp.isGrounded);
  // The rise is measured from the settled root height, so the result does not depend on how tall
  // the fighter is.
  const float y0 = rp.transform().Position().y;
  rp.Jump();
  float top = y0;
  bool secondJumpRefused = false;
  for (int i = 0; i < 150; ++i) {
    world.Steps(1);
    top = std::max(top, rp.transform().Position().y);
    // By now 21 steps, about 0.4 s, have passed since the jump. The ASSERT matters: if the fighter
    // were already back on the ground, a second jump would be legitimate and the refusal check
    // would prove nothing.
    if (i == 20) {
      ASSERT_FALSE(rp.isGrounded) << "in the air";
      const float vy = rp.rb->velocity.y;
      rp.Jump();
      world.Steps(1);
      // Gravity lowers the upward speed during the extra step, so ending below vy plus half of
      // kJumpVelocity shows that no full jump was added.
      secondJumpRefused = rp.rb->velocity.y < vy + 0.5f * kJumpVelocity;  // no second boost
    }
  }
  std::printf("[jump] rise %.2f m (free flight 3.26 m)\n", top - y0);
  EXPECT_GT(top - y0, 1.5f);
  // The upper limit sits just above the free-flight height of 3.26 m, so any extra boost shows up;
  // the lower one leaves room for what the limbs take out of the jump.
  EXPECT_LT(top - y0, 3.4f);
  EXPECT_TRUE(secondJumpRefused);
  EXPECT_TRUE(rp.isGrounded) << "landed";
  EXPECT_LT(rp.HipJoint()->yDrive.spring, 501.0f) << "the hip drive is back to standing";

  rp.isSleeping = true;
  // The fighter has landed and is grounded again, so the sleeping flag is the only thing changed
  // that can hold the jump back.
  const float before = rp.transform().Position().y;
  rp.Jump();
  world.Steps(20);
  EXPECT_LT(rp.transform().Position().y, before + 0.1f) << "a sleeping fighter does not jump";
}

TEST(FighterBody, GoesLimpAndStandsUpWithinTwoSecondsOfWaking) {
  FighterBody world;
  RagdollPlayer& rp = world.SpawnKind(kKinds[0]);
  world.Steps(50);
  const float standingHead = rp.Head()->transform().Position().y;
  // Kept for two later comparisons: the spring must drop to zero while limp and return to exactly
  // this value on waking. Were it zero to begin with, both would pass without meaning anything.
  const float standingTrunkSpring = rp.activeSkin->FindChild("UpperBody")->GetComponent<ConfigurableJoint>()->slerpDrive.spring;
  EXPECT_GT(standingTrunkSpring, 0.0f);
  // The knock-out's limp settings.
  rp.isSleeping = true;
  // State and physique are set by hand, so no knock-out timer interferes and the test alone
  // decides when waking begins.
  rp.isWaking = false;
  rp.ApplyPhysique(kLimpPhysique);
  // A shove, as a hit would give, so it falls rather than sags.
  rp.rb->AddForce(Vec3(3, 0, 0), ForceMode::VelocityChange);
  world.Steps(150);
  const float limpHead = rp.Head()->transform().Position().y;
  std::printf("[limp] head %.2f m -> %.2f m\n", standingHead, limpHead);
  EXPECT_LT(limpHead, standingHead - 0.5f) << "the body collapses";
  EXPECT_EQ(FighterBody::Leg(rp, "ShinL")->Status(), "");
  EXPECT_FLOAT_EQ(rp.activeSkin->FindChild("UpperBody")->GetComponent<ConfigurableJoint>()->slerpDrive.spring, 0.0f);
  EXPECT_GT(rp.transform().Position().y, 0.0f) << "never through the floor";
  EXPECT_TRUE(FighterScene::AllFinite(rp.gameObject()));

  // Waking as the knock-out ends: standing values, isWaking, 0.5 s later awake.
  rp.ApplyPhysique(kStandingPhysique);
  rp.isWaking = true;
  // Negative means not yet upright. Only the first success is stored, so a later wobble does not
  // change the time.
  float upAfter = -1.0f;
  for (int i = 0; i < 100; ++i) {  // 2 s
    // Clearing the flag after 25 steps stands in for the 0.5 s of waking. As the check below
    // requires an awake fighter, the earliest time it can record is 26 steps, or 0.52 s.
    if (i == 25) rp.isSleeping = false;
    world.Steps(1);
    // Tilt alone is not enough, since a trunk can be vertical while the body is still slumped low;
    // the head must also be within 0.4 m of its standing height.
    if (upAfter < 0.0f && !rp.isSleeping && FighterScene::Tilt(*rp.UpperBod()) < 30.0f &&
        rp.Head()->transform().Position().y > standingHead - 0.4f)
      upAfter = (i + 1) * FighterScene::kDt;
  }
  std::printf("[wake] upright again after %.2f s\n", upAfter);
  EXPECT_GT(upAfter, 0.0f) << "stands up within 2 s";
  EXPECT_FLOAT_EQ(rp.activeSkin->FindChild("UpperBody")->GetComponent<ConfigurableJoint>()->slerpDrive.spring,
                  standingTrunkSpring);
  EXPECT_TRUE(FighterScene::AllFinite(rp.gameObject()));
}

// An undisturbed fighter, knocked out where it stands, must still go down: balanced exactly above
// the root's capsule it would stand like a pole on its end for the whole knock-out.
TEST(FighterBody, AnUndisturbedKnockOutFallsAndStandsUpAfterWaking) {
  FighterBody world;
  RagdollPlayer& rp = world.SpawnKind(kKinds[0]);
  world.Steps(50);
  // Confirms that the fighter starts almost vertical, so the lean measured later comes from the
  // knock-out and not from an earlier stumble.
  ASSERT_LT(FighterScene::Tilt(*rp.UpperBod()), 5.0f);
  // Unlike the limp test above, this goes through the fighter's own knock-out, so the fighter also
  // has to end it by itself.
  rp.ForceSleep();
  world.Steps(75);  // 1.5 s
  ASSERT_TRUE(rp.isSleeping);
  const float lean = FighterScene::Tilt(*rp.UpperBod());
  std::printf("[knock-out] upper trunk leans %.0f deg 1.5 s in\n", lean);
  EXPECT_GE(lean, 45.0f);
  // Caps the wait at 500 steps, or 10 s. A fighter that never wakes then fails the ASSERT after
  // the loop and does not hang the run.
  int guard = 0;
  while (rp.isSleeping && guard++ < 500) world.Steps(1);
  ASSERT_FALSE(rp.isSleeping);
  world.Steps(75);
  EXPECT_LT(FighterScene::Tilt(*rp.UpperBod()), 20.0f) << "upright 1.5 s after waking";
  EXPECT_GT(rp.transform().Position().y, 1.2f) << "back on its feet, not through the floor";
  EXPECT_TRUE(FighterScene::AllFinite(rp.gameObject()));
}

TEST(FighterBody, SetUpScalesLiftsAndKeepsPresetHealth) {
  // A presetHealth of 0 means none was given. A health of -1 means the expected value is read from
  // the skin's own record.
  struct Case {
    const char* skin;
    int presetHealth;
    bool isPlayer;
    float scale, lift, indicator;
    int health;
  };
  // The figures hang together: the lift is 1.4 m times (scale - 1), so 1.5 gives 0.7 and 0.8 gives
  // -0.28, which keeps the feet on the floor as the body grows or shrinks. The indicator height is
  // 2 plus the scale, so 3.5 and 2.8.
  const Case cases[] = {
      {"templates/skins/skin0", 0, true, 1.0f, 0.0f, 3.0f, 100},
      {"templates/skins/skin30", 0, false, 1.5f, 0.7f, 3.5f, -1},
      {"templates/skins/skin26", 15, false, 0.8f, -0.28f, 2.8f, 15},
  };
  for (const Case& c : cases) {
    FighterBody scene;
    scene.Catalogue({c.skin});
    RagdollPlayer& rp = scene.Spawn(0, Vec3(0.0f), c.isPlayer, c.presetHealth);
    // Must be read before the first step, because scaling and lifting happen during it.
    const float y0 = rp.transform().Position().y;
    scene.Steps(1);
    EXPECT_NEAR(rp.transform().LocalScale().x, c.scale, 1e-5f) << c.skin;
    EXPECT_NEAR(rp.pos.y - y0, c.lift, 0.02f) << c.skin;
    EXPECT_NEAR(rp.offscreen->newPosY, c.indicator, 1e-5f) << c.skin;
    const int expectedHealth = c.health < 0 ? rp.skinMainInfo->health : c.health;
    EXPECT_EQ(rp.health, expectedHealth) << c.skin;
    EXPECT_EQ(rp.maxHealth, expectedHealth) << c.skin;
    // Bots get their navigation proxy under the properties container; the user's fighter none.
    if (c.isPlayer) {
      EXPECT_FALSE(rp.agent) << c.skin;
    } else {
      ASSERT_TRUE(rp.agent) << c.skin;
      EXPECT_EQ(rp.agent->Name(), "_AGENT_" + rp.gameObject().Name());
      EXPECT_EQ(rp.agent->Parent(), rp.playerProperties.Get());
      ASSERT_TRUE(rp.agentNavMesh);
      EXPECT_FLOAT_EQ(rp.agentNavMesh->speed, 0.0f);
      EXPECT_FLOAT_EQ(rp.agentNavMesh->acceleration, 100.0f);
      EXPECT_FLOAT_EQ(rp.agentNavMesh->radius, 1.0f);
    }
    EXPECT_EQ(rp.playerProperties->Parent(), nullptr) << "detached to the scene root";
    // Parts are direct children of the skin copy, on the fighter layer; the hip hangs from the root.
    for (const char* part : {"Hip", "UpperBody", "MidBody", "Head", "HandL", "HandR", "ShinL", "ThighR"}) {
      const GameObject* o = rp.activeSkin->FindChild(part);
      ASSERT_NE(o, nullptr) << part;
      EXPECT_EQ(o->Parent(), rp.activeSkin.Get()) << part;
      EXPECT_EQ(o->Layer(), RagdollPlayer::kBodyLayer) << part;
    }
    EXPECT_EQ(rp.gameObject().Layer(), RagdollPlayer::kRootLayer);
    // This joint is the one link between the limbs and the root body that is driven about; without
    // it the skin's parts would not follow the root.
    EXPECT_EQ(rp.HipJoint()->connectedBody.Get(), rp.rb.Get());
    EXPECT_TRUE(rp.fistL && rp.fistR);
  }
}

TEST(FighterBody, ArmsWithTheWeaponAtTheHandAndNoneMeansFists) {
  FighterBody world;
  // The last list gives one number per weapon, in the order of the weapon paths. The final
  // argument of Spawn then picks a weapon by its index: 0 is the empty entry, 1 the katana.
  world.Catalogue({"templates/skins/skin0"}, {"templates/weapons/none", "templates/weapons/katana"}, {0, 1});
  RagdollPlayer& fists = world.Spawn(0, Vec3(-5, 0, 0), true, 0, 0);
  RagdollPlayer& armed = world.Spawn(0, Vec3(5, 0, 0), true, 0, 1);
  world.Steps(6);
  EXPECT_FALSE(fists.weaponMainInfo);
  EXPECT_EQ(fists.WeaponRight(), nullptr);
  ASSERT_NE(fists.Puncher(), nullptr);
  EXPECT_EQ(fists.Puncher()->Tag(), "FatalEnter");
  EXPECT_FALSE(fists.Puncher()->ActiveSelf());
  ASSERT_TRUE(armed.weaponMainInfo);
  ASSERT_NE(armed.WeaponRight(), nullptr);
  const WeaponMainInfo* copy = armed.WeaponRight()->GetComponent<WeaponMainInfo>();
  ASSERT_NE(copy, nullptr);
  // Ownership is recorded on the copy in the hand, so code that holds a weapon can find its
  // fighter from there; the template's record is a separate object.
  EXPECT_EQ(copy->ownedBy.Get(), &armed.gameObject());
  EXPECT_NE(copy, armed.weaponMainInfo.Get()) << "the record is the template's, the copy has its own";
}

}  // namespace
}  // namespace rb::fighter_test

namespace rb::fighter_test {
namespace {

TEST(FighterBody, StopsAtWallsAndStepsClimbsRampsAndJumpsOntoLowSteps) {
  struct Case {
    const char* name;
    float height;  // of a block 4 m deep whose near face is at x = 12
    bool jump;
    bool getsOnTop;
  };
  const Case cases[] = {
      {"wall, pushed against for 6 s", 4.0f, false, false},
      {"low step, walked into", 0.6f, false, false},
      {"low step, jumped onto", 0.6f, true, true},
  };
  for (const Case& c : cases) {
    FighterScene w;
    w.Catalogue({"templates/skins/skin0"});
    // Centred at x = 14 and 4 m deep, so the near face lies at x = 12; centred at half its height,
    // so it rests on the floor.
    w.Box("Block", Vec3(14, c.height / 2, 0), Vec3(4, c.height, 12));
    RagdollPlayer& rp = w.Spawn(0, Vec3(8, 0, 0));
    w.Steps(30);
    w.HoldMove(Vec2(1, 0));
    float farthest = 0.0f;
    for (int i = 0; i < 300; ++i) {
      // The jump comes after 1.2 s of walking toward the block. The stick is released 17 steps
      // later, so the fighter comes down on top and does not walk off the far side.
      if (c.jump && i == 60) rp.Jump();
      // Let go of the stick a third of a second into the jump, over the block's near half.
      if (c.jump && i == 77) w.HoldMove(Vec2(0.0f));
      w.Steps(1);
      // Tracks the furthest reach over the whole run, so a brief push into the block is caught
      // even if the fighter is pressed out again before the end.
      farthest = std::max(farthest, rp.transform().Position().x);
    }
    const Vec3 p = rp.transform().Position();
    std::printf("[block] %-28s x %.2f, y %.2f\n", c.name, p.x, p.y);
    if (c.getsOnTop) {
      EXPECT_GT(p.x, 12.3f) << c.name;
      // The root stands 1.4 m above whatever is underfoot, so on the 0.6 m step it should be at
      // 2.0 m.
      EXPECT_NEAR(p.y, 1.4f + c.height, 0.1f) << c.name << ": stands on it";
    } else {
      EXPECT_LT(farthest, 12.0f - 0.35f) << c.name << ": the root collider stays out of it";
      EXPECT_NEAR(p.y, 1.4f, 0.05f) << c.name;
    }
    EXPECT_TRUE(FighterScene::AllFinite(rp.gameObject())) << c.name;
  }
  // A 15° ramp is walked up.
  FighterScene w;
  w.Catalogue({"templates/skins/skin0"});
  // The tilt makes the slab rise toward +z and buries its low end. Its top comes out of the floor
  // near z = 5.4, so the fighter meets a slope and no edge to climb.
  w.Box("Ramp", Vec3(0, 1.03f, 10), Vec3(6, 0.4f, 16), Vec3(-15, 0, 0));
  RagdollPlayer& rp = w.Spawn(0, Vec3(0, 0, -2));
  w.Steps(30);
  w.HoldMove(Vec2(0, 1));
  w.Steps(100);
  const Vec3 p = rp.transform().Position();
  // The ramp's surface under the root: its centre top, 1.23 m at z = 10, rising by tan 15°.
  const float surface = 1.03f + 0.2f / std::cos(glm::radians(15.0f)) + std::tan(glm::radians(15.0f)) * (p.z - 10.0f);
  std::printf("[ramp] z %.2f, root %.2f m above the slope\n", p.z, p.y - surface);
  // At z = 8 the slope is already about 0.7 m high, so passing this point means the fighter really
  // climbed and did not stop at the foot.
  EXPECT_GT(p.z, 8.0f) << "keeps walking up";
  EXPECT_NEAR(p.y - surface, 1.4f, 0.25f) << "on the slope, not sunk into it nor floating";
}

}  // namespace
}  // namespace rb::fighter_test

namespace rb::fighter_test {
namespace {

TEST(FighterBody, NeverExplodesOrLeavesTheFloorWhateverTheInput) {
  // Two fighters bumping into each other under random sticks, keys and jumps for 30 s, with
  // knock-outs and wakings thrown in.
  FighterScene w;
  w.Catalogue({"templates/skins/skin0", "templates/skins/skin30"});
  RagdollPlayer& a = w.Spawn(0, Vec3(0, 0, 0));
  RagdollPlayer& b = w.Spawn(1, Vec3(1.5f, 0, 0), false);
  w.Steps(5);
  // A fixed seed gives the same series of numbers on each run, so a failing step number can be
  // looked into again.
  uint32_t seed = 12345u;
  auto next = [&seed] {
    // The unsigned product wraps at 32 bits, which is well defined and part of the generator.
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at least 0
    // and strictly below 1.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 1500; ++i) {
    if (i % 10 == 0) w.HoldMove(Vec2(next() * 2.0f - 1.0f, next() * 2.0f - 1.0f));
    // The intervals 10, 37 and 53 share no common factor, so jumps and stick changes keep meeting
    // in new combinations, also with the knock-outs.
    if (i % 37 == 0) a.Jump();
    if (i % 53 == 0) b.Jump();
    // In each 200-step cycle the fighter goes limp at 100, gets its standing physique back at 160
    // and is awake at 185: 1.2 s limp, then 0.5 s waking. Seven such rounds fit into the 1500
    // steps.
    if (i % 200 == 100) {
      a.isSleeping = true;
      a.ApplyPhysique(kLimpPhysique);
    }
    if (i % 200 == 160) {
      a.ApplyPhysique(kStandingPhysique);
      a.isWaking = true;
    }
    if (i % 200 == 185) a.isSleeping = false;
    w.Steps(1);
    // Checked after every step with ASSERT, so the run stops at the first bad step and reports it,
    // before broken values spread through the joints.
    ASSERT_TRUE(FighterScene::AllFinite(a.gameObject())) << "step " << i;
    ASSERT_TRUE(FighterScene::AllFinite(b.gameObject())) << "step " << i;
    ASSERT_GT(a.Hip()->transform().Position().y, 0.0f) << "step " << i;
    ASSERT_GT(b.Hip()->transform().Position().y, 0.0f) << "step " << i;
    ASSERT_LT(glm::length(a.rb->velocity), 60.0f) << "step " << i;
  }
}

}  // namespace
}  // namespace rb::fighter_test

namespace rb::fighter_test {
namespace {

TEST(FighterBody, EverySkinOfTheCatalogueBuildsAndStands) {
  // Skins change colours, proportions and accessories on one body: each must still make a whole
  // fighter that stands.
  for (int i = 0; i < 64; ++i) {
    const std::string path = "templates/skins/skin" + std::to_string(i);
    // A new scene for each skin keeps the fighters from piling up at the same spawn point.
    FighterScene w;
    w.Catalogue({path});
    RagdollPlayer& rp = w.Spawn(0);
    w.Steps(100);
    // These two are ASSERTs because later lines dereference the parts; a failure here ends the
    // whole loop, while the EXPECTs below let the remaining skins be tried.
    ASSERT_TRUE(rp.isReady) << path;
    ASSERT_NE(rp.UpperBod(), nullptr) << path;
    EXPECT_TRUE(rp.fistL && rp.fistR && rp.Hip() && rp.Head() && rp.MidBod()) << path;
    EXPECT_LT(FighterScene::Tilt(*rp.UpperBod()), 30.0f) << path;
    EXPECT_TRUE(rp.isGrounded) << path;
    EXPECT_TRUE(FighterScene::AllFinite(rp.gameObject())) << path;
    // No preset health is passed to Spawn, so the skin's own figure has to be used.
    EXPECT_EQ(rp.maxHealth, rp.skinMainInfo->health) << path;
  }
}

}  // namespace
}  // namespace rb::fighter_test
