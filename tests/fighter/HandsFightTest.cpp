// Hands in a fight between whole fighters: a held sword's edge hurts, and an enemy held by both
// hands and dragged hard is knocked out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "CombatScene.h"
#include "fighter/CombatRules.h"
#include "platform/system/Random.h"
#include "state/SkinMainInfo.h"

namespace rb::fighter_test {
namespace {

class HandsFight : public CombatScene {
 public:
  /// Catalogue number of a weapon added after bare fists.
  int AddWeapon(const std::string& path, int tab) {
    data->weapon.push_back(Template(path));
    data->weaponTab.push_back(tab);
    return static_cast<int>(data->weapon.size()) - 1;
  }
  /// The user's fighter of team 0 at the origin, facing +z.
  RagdollPlayer& User(int weaponNo = 0) {
    RagdollPlayer& rp = Spawn(0, Vec3(0.0f), true, 0, weaponNo);
    mainScript->playersAlive.emplace_back(&rp);
    mainScript->mainRP = &rp;
    Steps(1);
    return rp;
  }
  void Aim(Vec2 stick) {
    if (stick == Vec2(0.0f)) attackStick->Release();
    else attackStick->Hold(stick);
  }
};

/// The stick direction `degrees` clockwise from straight up (+z with no camera).
Vec2 Toward(float degrees) { return {std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees))}; }

/// Both sticks for one frame of a drag.
using Sticks = std::function<void(HandsFight&, int frame)>;

/// Swinging round with the enemy: the move stick stepped a quarter turn clockwise every 0.12 s
/// (two turns a second, each step turning the fighter at once), the attack stick pulling behind.
void SpinRound(HandsFight& s, int frame) {
  const float heading = 90.0f * static_cast<float>(frame / 6);
  s.HoldMove(Toward(heading));
  s.Aim(-Toward(heading));
}

/// Fixes the held fighter's own draws (it is a bot) so a run repeats; nearly any seed shows the same.
constexpr uint64_t kDragSeed = 3;

struct DragRun {
  int knockedOutAt = -1;  // frame, or -1 when the enemy stayed awake
  float strongest = 0.0f;  // summed dragging force, the strongest the enemy stood awake
};

/// The user grips a fighter of skin scale `scale` standing face to face with both hands, then
/// works the sticks for up to `frames` frames, until the fighter is knocked out.
DragRun Drag(float scale, const Sticks& sticks, int frames, uint64_t seed) {
  GlobalRandom().Seed(seed);
  HandsFight s;
  RagdollPlayer& user = s.User();
  // So close that the user's hands touch the enemy's.
  RagdollPlayer& enemy = s.Fighter(Vec3(0.0f, 0.0f, 0.25f), 1, false, 100);
  enemy.transform().SetRotation(AngleAxis(180.0f, Vec3(0, 1, 0)));
  enemy.skinMainInfo->scale = scale;
  s.Steps(10);
  DragRun run;
  EXPECT_EQ(user.fistL->pickedRP.Get(), &enemy);
  EXPECT_EQ(user.fistR->pickedRP.Get(), &enemy);
  if (user.fistL->pickedRP.Get() != &enemy || user.fistR->pickedRP.Get() != &enemy) return run;
  // The fighter may run its check before its hands read their grips: a pull counts as stood once
  // the enemy is still awake a frame later.
  float pending = 0.0f;
  for (int i = 0; i < frames; ++i) {
    sticks(s, i);
    s.Steps(1);
    if (enemy.isSleeping) {
      run.knockedOutAt = i;
      break;
    }
    run.strongest = std::max(run.strongest, pending);
    const bool bothHold = user.fistL->pickedRP.Get() == &enemy && user.fistR->pickedRP.Get() == &enemy;
    pending = bothHold && user.isAttacking ? user.fistL->draggingForce + user.fistR->draggingForce : 0.0f;
  }
  return run;
}

TEST(HandsFight, AHeldMeleeWeaponsEdgeHurtsAnEnemyByTheWeaponsDamage) {
  struct Case {
    const char* weapon;
    int tab;
    int damage;
    float distance;  // out of reach of the weapon at rest
  };
  const Case cases[] = {{"templates/weapons/katana", 1, 7, 1.7f}, {"templates/weapons/sledgehammer", 2, 9, 2.1f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    HandsFight s;
    const int no = s.AddWeapon(c.weapon, c.tab);
    RagdollPlayer& user = s.User(no);
    RagdollPlayer& enemy = s.Fighter(Vec3(0.0f, 0.0f, c.distance), 1, false, 100);
    s.Steps(10);
    ASSERT_TRUE(user.fistR->pickedWeapon);
    ASSERT_EQ(enemy.health, 100);
    int firstLoss = 0;
    // Swing the held weapon from side to side in front until it lands.
    for (int i = 0; i < 4 * CombatScene::kSecond && firstLoss == 0; ++i) {
      const float side = (i / 15) % 2 == 0 ? 1.0f : -1.0f;
      s.Aim(Vec2(side, 0.6f));
      const int before = enemy.health;
      s.Steps(1);
      firstLoss = before - enemy.health;
    }
    EXPECT_EQ(firstLoss, c.damage);
    EXPECT_EQ(user.score, c.damage / 2) << "the hit is credited to the weapon's owner";
  }
}

TEST(HandsFight, AnEnemyHeldWithBothHandsIsKnockedOutByAHardDragButNotByHoldingOrWalkingIt) {
  // Holding a normal fighter still or walking it ahead pulls well under 1500; swinging round with
  // it yanks the grips past the line within a second or two.
  struct Case {
    const char* name;
    Sticks sticks;
    bool knockedOut;
  };
  const Case cases[] = {
      {"held still, pulled back", [](HandsFight& s, int) { s.HoldMove(Vec2(0.0f)); s.Aim(Vec2(0.0f, -1.0f)); }, false},
      {"held still, pulled sideways", [](HandsFight& s, int) { s.HoldMove(Vec2(0.0f)); s.Aim(Vec2(1.0f, 0.0f)); }, false},
      {"walked ahead", [](HandsFight& s, int) { s.HoldMove(Vec2(0.0f, 1.0f)); s.Aim(Vec2(0.0f, 1.0f)); }, false},
      {"swung round", SpinRound, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DragRun run = Drag(1.0f, c.sticks, 5 * CombatScene::kSecond, kDragSeed);
    std::printf("[drag] %s: strongest pull stood %.0f, knocked out at frame %d\n", c.name, run.strongest, run.knockedOutAt);
    EXPECT_EQ(run.knockedOutAt >= 0, c.knockedOut);
    EXPECT_LE(run.strongest, kDragKnockOutPerScale) << "stood a pull past its line";
  }
}

TEST(HandsFight, ABiggerFighterStandsTheHardDragLongerThanANormalOne) {
  // The same swing from the same start: both runs are alike until the first pull past the normal
  // fighter's line, which the one of scale 1.5 stands.
  const int frames = 5 * CombatScene::kSecond;
  const DragRun normal = Drag(1.0f, SpinRound, frames, kDragSeed);
  const DragRun bigger = Drag(1.5f, SpinRound, frames, kDragSeed);
  std::printf("[drag] scale 1 out at frame %d; scale 1.5 out at frame %d, stood %.0f\n", normal.knockedOutAt,
              bigger.knockedOutAt, bigger.strongest);
  ASSERT_GE(normal.knockedOutAt, 0);
  EXPECT_TRUE(bigger.knockedOutAt < 0 || bigger.knockedOutAt > normal.knockedOutAt);
  EXPECT_GT(bigger.strongest, kDragKnockOutPerScale);
  EXPECT_LE(bigger.strongest, 1.5f * kDragKnockOutPerScale);
}

}  // namespace
}  // namespace rb::fighter_test
