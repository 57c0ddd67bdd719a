// Guns fire their pool while their holder attacks and take each bullet back after its life time;
// the blasts and bubbles act on the fighters they touch.
#include <gtest/gtest.h>

#include "fighter/FighterScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "weapons/Bomb.h"
#include "weapons/Bubble.h"
#include "weapons/BulletType.h"
#include "weapons/SpawnBullet.h"

namespace rb::fighter_test {
namespace {

/// A rank-0 bot (it never attacks by itself) holding the catalogue gun `path`, aimed by the test.
struct Gunner {
  FighterScene s;
  RagdollPlayer* rp = nullptr;
  SpawnBullet* gun = nullptr;

  explicit Gunner(const std::string& path) {
    s.Catalogue({"templates/skins/skin0"}, {"templates/weapons/none", path}, {0, 3});
    rp = &s.Spawn(0, Vec3(0.0f), false, 0, 1);
    rp->team = 1;
    s.Steps(10);
    gun = rp->WeaponRight() ? rp->WeaponRight()->GetComponent<SpawnBullet>() : nullptr;
  }
  /// Holds (or releases) the attack along +z for `frames` frames.
  void Attack(bool on, int frames) {
    for (int i = 0; i < frames; ++i) {
      rp->isAttacking = on;
      rp->attackDir = on ? Vec3(0.0f, 0.0f, 1.0f) : Vec3(0.0f);
      s.Steps(1);
    }
  }
  int Flying() const {
    int n = 0;
    for (const Ref<GameObject>& b : gun->bullets) n += b && b->ActiveSelf() ? 1 : 0;
    return n;
  }
};

TEST(Guns, HoldingTheAttackFiresThePoolAtItsIntervalAndReleasingItStopsTheGun) {
  Gunner g("templates/weapons/pistol");
  ASSERT_NE(g.gun, nullptr);
  ASSERT_EQ(g.gun->bullets.size(), 6u);
  g.gun->MinSpeed = g.gun->MaxSpeed = 0.2f;
  g.gun->destroyTimer = 3.0f;
  g.Attack(true, 5);
  EXPECT_TRUE(g.gun->spawningBullet);
  EXPECT_EQ(g.gun->shotsFired, 0) << "the first shot comes one interval after the trigger";
  g.Attack(true, 10);  // 0.3 s
  EXPECT_EQ(g.gun->shotsFired, 1);
  g.Attack(true, 60);  // 1.5 s: the whole pool is out, nothing is free again yet
  EXPECT_EQ(g.gun->shotsFired, 6);
  EXPECT_EQ(g.Flying(), 6);
  g.Attack(false, 3);
  EXPECT_FALSE(g.gun->spawningBullet);
  g.Attack(false, 200);  // every bullet's 3 s are over
  EXPECT_EQ(g.Flying(), 0);
  EXPECT_EQ(g.gun->shotsFired, 6);
  for (const Ref<GameObject>& b : g.gun->bullets) EXPECT_TRUE(b->GetComponent<Rigidbody>()->isKinematic);
}

TEST(Guns, ATinyDeflectionOrAStraightUpAimDoesNotFire) {
  for (const Vec3 aim : {Vec3(0.3f, 0.0f, 0.4f), Vec3(0.0f, 1.0f, 0.0f)}) {
    Gunner g("templates/weapons/pistol");
    g.gun->MinSpeed = g.gun->MaxSpeed = 0.1f;
    for (int i = 0; i < 60; ++i) {
      g.rp->isAttacking = true;
      g.rp->attackDir = aim;
      g.s.Steps(1);
    }
    EXPECT_EQ(g.gun->shotsFired, 0);
    EXPECT_FALSE(g.gun->spawningBullet);
  }
}

TEST(Guns, ABulletLeavesTheMuzzleAlongTheAimAndComesBackAfterItsLifeTime) {
  Gunner g("templates/weapons/assault_rifle");
  g.gun->MinSpeed = g.gun->MaxSpeed = 0.1f;
  g.gun->noise = 0.0f;
  g.Attack(true, 8);
  ASSERT_EQ(g.gun->shotsFired, 1);
  const GameObject* b = g.gun->bullets.front().Get();
  ASSERT_TRUE(b->ActiveSelf());
  g.Attack(false, 3);
  const Vec3 v = b->GetComponent<Rigidbody>()->velocity;
  EXPECT_GT(v.z, 30.0f);
  EXPECT_LT(std::abs(v.x) + std::abs(v.y), 0.05f * v.z) << "level along the aim";
  g.Attack(false, static_cast<int>(g.gun->destroyTimer * 50.0f));
  EXPECT_FALSE(b->ActiveSelf());
}

/// A blast volume of the given force at `centre`, as a weapon owned by `owner` makes it.
GameObject& Blast(FighterScene& s, RagdollPlayer& owner, const Vec3& centre, float force) {
  World& w = s.engine.world();
  GameObject& gun = w.CreateObject("Gun");
  gun.SetTag("Weapon");
  gun.AddComponent<WeaponMainInfo>().ownedBy = &owner.gameObject();
  GameObject& blast = w.CreateObject("Blast");
  blast.SetParent(&gun, false);
  blast.transform().SetPosition(centre);
  blast.AddComponent<SphereCollider>().isTrigger = true;
  blast.GetComponent<SphereCollider>()->radius = 3.0f;
  blast.AddComponent<Rigidbody>().isKinematic = true;
  blast.AddComponent<Bomb>().explodeForce = force;
  return blast;
}

TEST(Bombs, ABlastKnocksOutAndThrowsOtherSidesHarderFartherOutAndSparesItsOwnersSide) {
  FighterScene s;
  s.Catalogue({"templates/skins/skin0"});
  RagdollPlayer& owner = s.Spawn(0, Vec3(-20, 0, 0), false);
  RagdollPlayer& near = s.Spawn(0, Vec3(0.5f, 0, 0), false);
  RagdollPlayer& far = s.Spawn(0, Vec3(0, 0, 2.2f), false);
  RagdollPlayer& friendly = s.Spawn(0, Vec3(-1.5f, 0, 0), false);
  owner.team = 1;
  friendly.team = 1;
  near.team = 2;
  far.team = 3;
  s.Steps(20);
  Blast(s, owner, Vec3(0, 1.4f, 0), 40.0f);
  s.Steps(2);
  EXPECT_TRUE(near.isSleeping);
  EXPECT_TRUE(far.isSleeping);
  EXPECT_FALSE(friendly.isSleeping);
  const float nearSpeed = glm::length(near.rb->velocity);
  const float farSpeed = glm::length(far.rb->velocity);
  EXPECT_GT(farSpeed, nearSpeed) << "the push is not normalised";
  EXPECT_GT(far.rb->velocity.z, 1.0f) << "thrown away from the centre";
  EXPECT_LT(glm::length(friendly.rb->velocity), 1.0f);
}

TEST(Bubbles, ABubbleGrowsRisesHoldsItsFighterAndLetsItGoWhenTheBubbledTimeEnds) {
  FighterScene s;
  s.Catalogue({"templates/skins/skin0"});
  RagdollPlayer& rp = s.Spawn(0, Vec3(0.0f), false);
  s.Steps(10);
  GameObject* prototype = s.Template("templates/effects/bubble");
  ASSERT_NE(prototype, nullptr);
  rp.ForceEffect("bubble");
  GameObject& made = s.engine.world().Copy(*prototype, rp.transform().Position(), Quat(1, 0, 0, 0));
  Bubble* bubble = made.GetComponent<Bubble>();
  bubble->target = &rp;
  const float startY = made.transform().Position().y;
  const float startScale = made.transform().LocalScale().x;
  s.Steps(15);  // 0.3 s: grown for 0.15 to 0.2 s at 0.2 a step
  const float grown = made.transform().LocalScale().x - startScale;
  EXPECT_GE(grown, 1.4f - 1e-3f);
  EXPECT_LE(grown, 2.0f + 1e-3f);
  EXPECT_TRUE(rp.isSleeping);
  s.Steps(100);  // 2.3 s
  EXPECT_GT(made.transform().Position().y, startY + 0.25f * 2.0f) << "it rises";
  EXPECT_GT(rp.transform().Position().y, 1.4f + 0.3f) << "and carries its fighter up";
  const Ref<GameObject> held = &made;
  s.Steps(160);  // past the 5 s of the bubbled time
  EXPECT_FALSE(rp.isBubbled);
  EXPECT_FALSE(held) << "the bubble let its fighter go";
}

TEST(Bubbles, AnEmptyBubbleGoesAwayAfterItsGrowth) {
  FighterScene s;
  GameObject* prototype = s.Template("templates/effects/bubble");
  const Ref<GameObject> made = &s.engine.world().Copy(*prototype, Vec3(0, 2, 0), Quat(1, 0, 0, 0));
  s.Steps(10);
  EXPECT_TRUE(made);
  s.Steps(120);  // 2.4 s: growth (at most 0.2 s) and the wait (at most 2 s) are over
  EXPECT_FALSE(made);
}

TEST(BulletTypes, ACertainFreezeShotFreezesAnEnemyForThreeSecondsAndNeverItsOwnersSide) {
  for (const bool enemy : {true, false}) {
    SCOPED_TRACE(enemy ? "enemy" : "ally");
    Gunner g("templates/weapons/freeze_gun");
    RagdollPlayer& target = g.s.Spawn(0, Vec3(0, 0, 4.0f), false);
    target.team = enemy ? 2 : 1;
    target.health = 1000;
    for (const Ref<GameObject>& b : g.gun->bullets) b->GetComponent<BulletType>()->effectOdds = 1;
    g.gun->MinSpeed = g.gun->MaxSpeed = 0.1f;
    g.gun->noise = 0.0f;
    g.s.Steps(10);
    g.Attack(true, 12);
    g.Attack(false, 10);
    EXPECT_EQ(target.isFrozen, enemy) << g.gun->shotsFired << " fired, " << g.gun->shotsHit << " hit";
    g.Attack(false, 150);  // 3.2 s after the shot
    EXPECT_FALSE(target.isFrozen);
  }
}

}  // namespace
}  // namespace rb::fighter_test

namespace rb::fighter_test {
namespace {

// The struck fighter's own rule: a gun's body hits for 3 whatever the gun, its rounds for the
// gun's damage. Both are thrown at the standing target's trunk at 40 m/s.
TEST(GunHits, TheGunsBodyCountsThreeAndItsRoundTheGunsDamage) {
  for (const bool round : {false, true}) {
    SCOPED_TRACE(round ? "round" : "gun body");
    FighterScene s;
    s.Catalogue({"templates/skins/skin0"}, {"templates/weapons/none", "templates/weapons/pistol"}, {0, 3});
    RagdollPlayer& owner = s.Spawn(0, Vec3(-20, 0, 0), false, 0, 1);
    RagdollPlayer& target = s.Spawn(0, Vec3(0.0f), false, 1000);
    owner.team = 1;
    target.team = 2;
    s.data->selectedMode = 2;  // outside the tutorial hits cost health
    s.Steps(20);
    GameObject& gun = s.engine.world().Copy(*s.Template("templates/weapons/pistol"), Vec3(0, 1.0f, -2.0f), Quat(1, 0, 0, 0));
    WeaponMainInfo* info = gun.GetComponent<WeaponMainInfo>();
    info->ownedBy = &owner.gameObject();
    info->damage = 50;
    info->criticalChance = 1;  // never critical: the damage alone shows
    Rigidbody* thrown = gun.GetComponent<Rigidbody>();
    if (round) {
      // The gun is parked far behind; its round flies alone.
      gun.GetComponent<Rigidbody>()->isKinematic = true;
      gun.transform().SetPosition(Vec3(0, 1.0f, -30.0f));
      GameObject* b = gun.GetComponent<SpawnBullet>()->bullets.front().Get();
      b->transform().SetPosition(Vec3(0, 1.0f, -1.2f));
      b->SetActive(true);
      thrown = b->GetComponent<Rigidbody>();
      thrown->isKinematic = false;
    }
    thrown->useGravity = false;
    thrown->velocity = Vec3(0, 0, 40.0f);  // applied with the kinematic switch, at the next step
    s.Steps(10);
    EXPECT_EQ(target.health, round ? 950 : 997);
    EXPECT_EQ(target.attackedBy.Get(), &owner);
  }
}

}  // namespace
}  // namespace rb::fighter_test

namespace rb::fighter_test {
namespace {

TEST(Guns, AGunThatNeedsFocusDoesNotStartWhileItsMuzzleMovesFast) {
  FighterScene s;
  // A sniper rifle on a stand, "held" by a bare fighter record that attacks along +z.
  GameObject& holder = s.engine.world().CreateObject("Holder");
  holder.SetActive(false);
  RagdollPlayer& rp = holder.AddComponent<RagdollPlayer>();
  rp.isAttacking = true;
  rp.attackDir = Vec3(0, 0, 1);
  GameObject& gun = s.engine.world().Copy(*s.Template("templates/weapons/sniper_rifle"), Vec3(0, 1.5f, 0), Quat(1, 0, 0, 0));
  gun.GetComponent<Rigidbody>()->isKinematic = true;
  WeaponMainInfo* info = gun.GetComponent<WeaponMainInfo>();
  info->ownedBy = &holder;
  SpawnBullet* sb = gun.GetComponent<SpawnBullet>();
  ASSERT_TRUE(sb->requireFocus);
  sb->MinSpeed = sb->MaxSpeed = 0.1f;
  s.Steps(2);
  info->isHolding = true;
  // Carried sideways at 10 m/s (a speed measure of 2, over the 0.8 that focus allows).
  for (int i = 0; i < 30; ++i) {
    gun.transform().SetPosition(gun.transform().Position() + Vec3(0.2f, 0.0f, 0.0f));
    s.Steps(1);
  }
  EXPECT_GT(sb->velocity, 1.5f);
  EXPECT_FALSE(sb->spawningBullet);
  EXPECT_EQ(sb->shotsFired, 0);
  s.Steps(30);  // held still again
  EXPECT_GT(sb->shotsFired, 0);
}

TEST(WeaponEffects, TheSwingEffectShowsWhileTheHolderAttacksOrTheBladeIsFastAndAHardBlowClashes) {
  FighterScene s;
  s.Catalogue({"templates/skins/skin0"}, {"templates/weapons/none", "templates/weapons/katana"}, {0, 1});
  RagdollPlayer& rp = s.Spawn(0, Vec3(0.0f), false, 0, 1);
  s.Steps(10);
  GameObject* katana = rp.WeaponRight();
  ASSERT_NE(katana, nullptr);
  GameObject* blade = katana->FindChild("Blade");
  GameObject* trail = katana->FindChild("Trail");
  ASSERT_TRUE(blade && trail);
  s.Steps(20);
  EXPECT_FALSE(trail->ActiveSelf()) << "at rest, not attacking";
  rp.isAttacking = true;
  s.Steps(1);
  EXPECT_TRUE(trail->ActiveSelf());
  rp.isAttacking = false;
  s.Steps(1);
  EXPECT_FALSE(trail->ActiveSelf());
  // A loose katana flying faster than 20 m/s shows it with nobody attacking; a blow above 40 m/s
  // clashes.
  GameObject& loose = s.engine.world().Copy(*s.Template("templates/weapons/katana"), Vec3(10.0f, 1.0f, 0.0f), Quat(1, 0, 0, 0));
  GameObject* looseTrail = loose.FindChild("Trail");
  GameObject* clash = loose.FindChild("Blade")->FindChild("Clash");
  ASSERT_TRUE(looseTrail && clash);
  s.Box("Anvil", Vec3(10.0f, 1.0f, 3.0f), Vec3(2.0f, 2.0f, 0.5f));
  s.Steps(2);
  EXPECT_FALSE(looseTrail->ActiveSelf());
  EXPECT_FALSE(clash->ActiveSelf());
  loose.GetComponent<Rigidbody>()->useGravity = false;
  loose.GetComponent<Rigidbody>()->SetVelocity(Vec3(0.0f, 0.0f, 60.0f));
  s.Steps(1);
  EXPECT_TRUE(looseTrail->ActiveSelf());
  s.Steps(5);
  EXPECT_TRUE(clash->ActiveSelf());
}

}  // namespace
}  // namespace rb::fighter_test
