// Hands in a fight between whole fighters: a held sword's edge hurts, and an enemy held by both
// hands and dragged hard is knocked out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "CombatScene.h"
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

TEST(HandsFight, AnEnemyHeldWithBothHandsAndDraggedIsKnockedOutOnceThePullPassesItsScale) {
  // Dragging a fighter that slides along pulls about 1200 N a hand, a summed dragging force near
  // 3000; the knock-out needs 10000 times the held fighter's scale. A held fighter whose record
  // says scale 0.1 (1000) shows the hands' force reaching the knock-out rule; at scale 1 the same
  // drag leaves it awake.
  struct Case {
    float scale;
    bool knockedOut;
  };
  for (const Case c : {Case{0.1f, true}, Case{1.0f, false}}) {
    SCOPED_TRACE(c.scale);
    HandsFight s;
    RagdollPlayer& user = s.User();
    // Face to face, so close that the user's hands touch the enemy's.
    RagdollPlayer& enemy = s.Fighter(Vec3(0.0f, 0.0f, 0.25f), 1, false, 100);
    enemy.transform().SetRotation(AngleAxis(180.0f, Vec3(0, 1, 0)));
    enemy.skinMainInfo->scale = c.scale;
    s.Steps(10);
    ASSERT_EQ(user.fistL->pickedRP.Get(), &enemy);
    ASSERT_EQ(user.fistR->pickedRP.Get(), &enemy);
    ASSERT_FALSE(enemy.isSleeping);
    // Walk backwards pulling both hands back.
    s.HoldMove(Vec2(0.0f, -1.0f));
    s.Aim(Vec2(0.0f, -1.0f));
    float strongest = 0.0f;
    int bothPulling = 0;
    for (int i = 0; i < 2 * CombatScene::kSecond && !enemy.isSleeping; ++i) {
      s.Steps(1);
      strongest = std::max(strongest, user.fistL->draggingForce + user.fistR->draggingForce);
      bothPulling += user.fistL->draggingForce > 0.0f && user.fistR->draggingForce > 0.0f ? 1 : 0;
    }
    std::printf("[drag] scale %.1f: strongest pull %.0f\n", c.scale, strongest);
    EXPECT_EQ(enemy.isSleeping, c.knockedOut);
    EXPECT_GT(bothPulling, 0);
    if (!c.knockedOut) {
      EXPECT_LT(enemy.transform().Position().z, -1.0f) << "dragged along";
    }
  }
}

}  // namespace
}  // namespace rb::fighter_test
