// A portal moves a fighter across the arena in one step. It must come out standing on the
// partner's floor with room around it, and a grip that joins something that goes through to
// something that stays would be stretched across the arena and fling both ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "arena/Portal.h"
#include "fighter/CombatScene.h"
#include "fighter/RagdollHand.h"
#include "platform/system/Random.h"

namespace rb::fighter_test {
namespace {

constexpr Vec3 kPartner{20.0f, 1.4f, 0.0f};
// The exit lies 2.5 m beside the partner and at most 3 m before or behind it.
constexpr float kExitReach = 4.0f;

class PortalGrips : public CombatScene {
 public:
  PortalGrips() {
    World& w = engine.world();
    GameObject& partner = w.CreateObject("PortalPartner");
    partner.transform().SetPosition(kPartner);
    Portal& other = partner.AddComponent<Portal>();
    portal = &w.CreateObject("Portal").AddComponent<Portal>();
    // Both ends already paired, so neither looks for a spawn point on its first frame.
    portal->targetPortal = &partner;
    other.targetPortal = &portal->gameObject();
  }
  /// The user at the origin gripping, with both hands, an enemy standing face to face whose own
  /// hands hold nothing.
  void Grip() {
    GlobalRandom().Seed(3);
    RagdollPlayer& u = Spawn(0, Vec3(0.0f), true, 0, 0);
    mainScript->playersAlive.emplace_back(&u);
    mainScript->mainRP = &u;
    user = &u;
    enemy = &Fighter(Vec3(0.0f, 0.0f, 0.25f), 1, false, 100);
    enemy->transform().SetRotation(AngleAxis(180.0f, Vec3(0, 1, 0)));
    enemy->fistL->enableGrab = false;
    enemy->fistR->enableGrab = false;
    Steps(10);
  }
  void Enter(RagdollPlayer& fighter) {
    Collider* body = fighter.gameObject().GetComponent<Collider>();
    ASSERT_NE(body, nullptr);
    portal->OnTriggerEnter(*body);
  }
  static float Distance(const RagdollPlayer& rp, Vec3 to) {
    const Vec3 d = rp.transform().Position() - to;
    return glm::length(Vec3(d.x, 0.0f, d.z));
  }

  Portal* portal = nullptr;
  RagdollPlayer* user = nullptr;
  RagdollPlayer* enemy = nullptr;
};

TEST(PortalGrips, AFighterHeldFromBehindIsLetGoAndNeitherIsFlung) {
  PortalGrips s;
  s.Grip();
  ASSERT_EQ(s.user->fistL->pickedRP.Get(), s.enemy);
  ASSERT_EQ(s.user->fistR->pickedRP.Get(), s.enemy);
  s.Enter(*s.enemy);
  EXPECT_EQ(s.user->fistL->pickedRP.Get(), nullptr);
  EXPECT_EQ(s.user->fistR->pickedRP.Get(), nullptr);
  s.Steps(CombatScene::kSecond);
  EXPECT_LE(PortalGrips::Distance(*s.enemy, kPartner), kExitReach);
  EXPECT_LE(PortalGrips::Distance(*s.user, Vec3(0.0f)), 1.0f);
  EXPECT_GT(s.enemy->transform().Position().y, 0.5f);
  EXPECT_GT(s.user->transform().Position().y, 0.5f);
}

TEST(PortalGrips, AFighterCarriesTheFighterItHoldsAndKeepsItsGrip) {
  PortalGrips s;
  s.Grip();
  s.Enter(*s.user);
  s.Steps(CombatScene::kSecond / 4);
  EXPECT_LE(PortalGrips::Distance(*s.user, kPartner), kExitReach);
  EXPECT_LE(PortalGrips::Distance(*s.enemy, s.user->transform().Position()), 1.5f);
  EXPECT_EQ(s.user->fistL->pickedRP.Get(), s.enemy);
  EXPECT_EQ(s.user->fistR->pickedRP.Get(), s.enemy);
  EXPECT_GT(s.enemy->transform().Position().y, 0.5f);
}

TEST(PortalGrips, WhatAFighterCarriesMustStandOnThePartnersFloorToo) {
  // The partner stands on a deck whose edge lies just beyond the exit on its right: the user's
  // root would fit there, the fighter it holds a little farther out would not.
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    PortalGrips s;
    s.Box("Deck", Vec3(kPartner.x, 0.75f, 2.6f - 10.0f), Vec3(20.0f, 1.5f, 20.0f));
    s.Grip();
    Transform& partner = s.portal->targetPortal->transform();
    partner.SetPosition(Vec3(kPartner.x, 1.5f, 0.0f));
    partner.SetRotation(AngleAxis(-90.0f, Vec3(0, 1, 0)));
    ASSERT_NEAR(partner.Right().z, 1.0f, 1e-4f);
    GlobalRandom().Seed(seed);
    s.Enter(*s.user);
    s.Steps(CombatScene::kSecond);
    EXPECT_GT(s.enemy->transform().Position().y, 2.0f);
    EXPECT_GT(s.user->transform().Position().y, 2.0f);
  }
}

struct ExitCase {
  const char* name;
  Vec3 partner;
  std::vector<std::pair<Vec3, Vec3>> scenery;  // static boxes: centre, size
  bool comesOut;
  float expectedX;  // side of the partner the fighter must come out on: -1, +1 or 0 for either
  float floor;      // the ground the exit stands on
};

TEST(PortalExits, ComeOutStandingOnThePartnersFloorWithRoom) {
  const float x = kPartner.x;
  const ExitCase cases[] = {
      {"on the floor", Vec3(x, 0.0f, 0.0f), {}, true, 0.0f, 0.0f},
      {"hovering at a spawn point's height", Vec3(x, 1.5f, 0.0f), {}, true, 0.0f, 0.0f},
      {"a wall on the right", Vec3(x, 0.0f, 0.0f), {{Vec3(x + 2.5f, 2.0f, 0.0f), Vec3(0.4f, 4.0f, 20.0f)}}, true, -1.0f, 0.0f},
      {"the deck ends on the right", Vec3(x, 1.5f, 0.0f), {{Vec3(x - 9.0f, 0.75f, 0.0f), Vec3(20.0f, 1.5f, 20.0f)}}, true, -1.0f, 1.5f},
      {"walls on both sides",
       Vec3(x, 0.0f, 0.0f),
       {{Vec3(x + 2.5f, 2.0f, 0.0f), Vec3(0.4f, 4.0f, 20.0f)}, {Vec3(x - 2.5f, 2.0f, 0.0f), Vec3(0.4f, 4.0f, 20.0f)}},
       false, 0.0f, 0.0f},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.name);
    PortalGrips s;
    for (size_t i = 0; i < c.scenery.size(); ++i) s.Box("Scenery" + std::to_string(i), c.scenery[i].first, c.scenery[i].second);
    RagdollPlayer& user = s.Spawn(0, Vec3(0.0f), true, 0, 0);
    s.Steps(10);
    Transform& partner = s.portal->targetPortal->transform();
    partner.SetPosition(c.partner);
    partner.SetRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));  // its right is +x
    s.Steps(1);
    const Vec3 before = user.transform().Position();
    s.Enter(user);
    const Vec3 after = user.transform().Position();
    if (!c.comesOut) {
      EXPECT_EQ(after, before);
      continue;
    }
    EXPECT_NEAR(std::abs(after.x - x), 2.5f, 0.01f);
    if (c.expectedX != 0.0f) {
      EXPECT_GT((after.x - x) * c.expectedX, 0.0f);
    }
    // As high above the exit's ground as the root stood above the ground it left.
    EXPECT_NEAR(after.y - c.floor, before.y, 0.05f);
    s.Steps(CombatScene::kSecond);
    EXPECT_GT(user.transform().Position().y, c.floor + 0.5f);
  }
}

}  // namespace
}  // namespace rb::fighter_test
