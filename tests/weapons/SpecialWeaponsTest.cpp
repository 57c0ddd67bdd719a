// The chainsaw's chain and the poison a fighter carries, on real fighters.
#include <gtest/gtest.h>

#include "fighter/CombatScene.h"
#include "fighter/MagicHand.h"
#include "fighter/RagdollHand.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "state/ItemStats.h"
#include "weapons/ChainsawChain.h"
#include "weapons/Poison.h"

namespace rb::fighter_test {
namespace {

ChainsawChain* ChainOf(const RagdollPlayer& rp) {
  const GameObject* weapon = rp.WeaponRight();
  return weapon ? weapon->GetComponentInChildren<ChainsawChain>() : nullptr;
}

TEST(ChainsawChain, TheBladeIsLiveOnlyWhileItsHolderHoldsItAndAttacks) {
  FighterScene s;
  s.Catalogue({"templates/skins/skin0"}, {"templates/weapons/none", "templates/weapons/chainsaw"}, {0, 2});
  RagdollPlayer& rp = s.Spawn(0, Vec3(0.0f), false, 0, 1);
  rp.isIdling = true;
  s.Steps(CombatScene::kSecond);
  ChainsawChain* chain = ChainOf(rp);
  ASSERT_NE(chain, nullptr);
  const Collider* blade = chain->col.Get();
  ASSERT_NE(blade, nullptr);
  WeaponMainInfo* weapon = chain->weaponMainInfo.Get();
  ASSERT_NE(weapon, nullptr);
  ASSERT_TRUE(weapon->isHolding);
  EXPECT_FALSE(blade->Enabled());

  const GameObject& tooth = *blade->gameObject().Children().front();
  const Quat before = tooth.transform().LocalRotation();
  rp.isAttacking = true;
  s.Steps(1);
  EXPECT_TRUE(blade->Enabled());
  EXPECT_TRUE(chain->motorOn);
  // 1500 degrees a second about the tooth's own z axis: 30 degrees in a frame of 0.02 s.
  const Quat turned = glm::inverse(before) * tooth.transform().LocalRotation();
  EXPECT_NEAR(glm::degrees(glm::angle(turned)), 30.0f, 0.1f);
  EXPECT_NEAR(std::abs(glm::axis(turned).z), 1.0f, 1e-4f);

  // Released while still attacking, it is silent and harmless at once.
  rp.isAttacking = false;
  s.Steps(1);
  EXPECT_FALSE(blade->Enabled());
  EXPECT_FALSE(chain->motorOn);
  rp.isAttacking = true;
  s.Steps(1);
  ASSERT_TRUE(blade->Enabled());
  rp.PickDrop();
  s.Steps(2);
  EXPECT_FALSE(weapon->isHolding);
  EXPECT_TRUE(rp.isAttacking);
  EXPECT_FALSE(blade->Enabled());
  EXPECT_FALSE(chain->motorOn);
}

struct PoisonCase {
  const char* name;
  bool credited;
};

class PoisonTicks : public ::testing::TestWithParam<PoisonCase> {};

TEST_P(PoisonTicks, DrainTenAtOnceThenEveryHalfToTwoSecondsUntilDeath) {
  CombatScene s;
  RagdollPlayer& victim = s.Fighter(Vec3(0.0f), 1, false, 55);
  RagdollPlayer& shooter = s.Fighter(Vec3(6, 0, 0), 0);
  RagdollPlayer& earlier = s.Fighter(Vec3(-6, 0, 0), 2);
  victim.attackedBy = &earlier;
  GameObject& o = s.engine.world().CreateObject("Poison", &victim.gameObject());
  Poison& poison = o.AddComponent<Poison>();
  poison.target = &victim;
  if (GetParam().credited) poison.ownedBy = &shooter;
  s.Steps(2);
  EXPECT_EQ(victim.health, 45) << "the first tick comes at once";
  EXPECT_EQ(victim.attackedBy.Get(), GetParam().credited ? &shooter : &earlier);
  // Ticks 0.5 to 2 s apart: by 2.1 s a second one, by 4.1 s at least a third; 55 dies at the sixth.
  s.Steps(CombatScene::kSecond * 2);
  EXPECT_LE(victim.health, 35);
  // The corpse is destroyed a few seconds after death, so it is watched through a handle.
  const Ref<RagdollPlayer> body(&victim);
  for (int i = 0; i < CombatScene::kSecond * 10 && body && !body->isDead; ++i) s.Steps(1);
  ASSERT_TRUE(body && body->isDead);
  const int atDeath = body->health;
  EXPECT_GT(atDeath, -10) << "no tick after death";
  s.Steps(CombatScene::kSecond);
  if (const RagdollPlayer* corpse = body.Get()) {
    EXPECT_EQ(corpse->health, atDeath);
  }
}

INSTANTIATE_TEST_SUITE_P(Credit, PoisonTicks,
                         ::testing::Values(PoisonCase{"byShooter", true}, PoisonCase{"byGas", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ItemsInHand, AGlowingHandHoldsAPlacedItemFloatingAndLetsItGo) {
  FighterScene s;
  s.Catalogue({"templates/skins/skin0"});
  s.data->autoGrabSetting = 0;
  RagdollPlayer& rp = s.Spawn(0, Vec3(0.0f), false);
  rp.isIdling = true;
  // A glowing hand: the magic beside the right hand's own record.
  s.Steps(1);
  GameObject& hand = rp.fistR->gameObject();
  hand.AddComponent<MagicHand>();
  s.Steps(CombatScene::kSecond / 2);
  GameObject* prototype = s.Template("templates/items/giant_rock");
  ASSERT_NE(prototype, nullptr);
  const Vec3 at = hand.transform().Position() + Vec3(0.0f, 0.0f, 0.45f);
  GameObject& rock = s.engine.world().Copy(*prototype, at, Quat(1, 0, 0, 0));
  s.Steps(5);
  const ItemStats* stats = rock.GetComponent<ItemStats>();
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->ownedBy.Get(), &rp.gameObject());
  const Rigidbody* palm = hand.GetComponent<Rigidbody>();
  ASSERT_NE(palm, nullptr);
  EXPECT_EQ(palm->drag, MagicHand::kHoldingDrag);
  rp.PickDrop();
  s.Steps(2);
  EXPECT_FALSE(stats->ownedBy);
  EXPECT_EQ(palm->drag, 0.0f);
}

}  // namespace
}  // namespace rb::fighter_test
