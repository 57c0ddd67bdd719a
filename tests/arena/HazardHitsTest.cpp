// A moving prop counts a fighter for the match report only when its touch left the fighter knocked
// out or dead, and never a fighter that was already down.
#include <gtest/gtest.h>

#include <functional>

#include "arena/ArenaFighters.h"
#include "arena/HazardHits.h"
#include "fighter/CombatScene.h"

namespace rb::fighter_test {
namespace {

struct Case {
  const char* name;
  bool asleepBefore;
  std::function<void(RagdollPlayer&)> afterTouch;
  HazardCount expected;
};

TEST(HazardHits, CountsOnlyWhatTheTouchDid) {
  const Case cases[] = {
      {"stays up", false, [](RagdollPlayer&) {}, {0, 0}},
      {"knocked out", false, [](RagdollPlayer& f) { f.ForceSleep(); }, {1, 0}},
      {"killed", false, [](RagdollPlayer& f) { CombatScene::Hit(f, 1000, nullptr); }, {0, 1}},
      {"already asleep", true, [](RagdollPlayer&) {}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CombatScene s;
    RagdollPlayer& fighter = s.Fighter(Vec3(0.0f), 1, false, 100);
    if (c.asleepBefore) {
      fighter.ForceSleep();
      s.Steps(1);
    }
    HazardHits& hits = s.engine.world().CreateObject("Train1").AddComponent<HazardHits>();
    hits.hazard = "Train";
    HazardTally::Get().Clear();
    Collider* body = fighter.gameObject().GetComponent<Collider>();
    ASSERT_NE(body, nullptr);
    hits.OnTriggerEnter(*body);
    c.afterTouch(fighter);
    s.Steps(3);
    const auto& counts = HazardTally::Get().Counts();
    const HazardCount got = counts.count("Train") ? counts.at("Train") : HazardCount{};
    EXPECT_EQ(got.knockOuts, c.expected.knockOuts);
    EXPECT_EQ(got.deaths, c.expected.deaths);
  }
}

}  // namespace
}  // namespace rb::fighter_test
