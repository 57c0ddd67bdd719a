// Corpses that lose limbs: which parts get a breaker at death, what the breaker does to a part's
// joint, and the odds of a hard blow.
#include <gtest/gtest.h>

#include "CombatScene.h"
#include "fighter/JointBreaker.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/system/Random.h"

namespace rb::fighter_test {
namespace {

struct DeathCase {
  const char* name;
  int dismemberSetting;
  bool breakers;
};

class Dismemberment : public ::testing::TestWithParam<DeathCase> {};

TEST_P(Dismemberment, DeathGivesEveryPartButTheHipAndTheMarkedOnesABreaker) {
  const DeathCase& c = GetParam();
  CombatScene s;
  s.data->dismemberSetting = c.dismemberSetting;
  RagdollPlayer& rp = s.Fighter(Vec3(0.0f), 1);
  GameObject* head = rp.Head();
  ASSERT_NE(head, nullptr);
  head->AddComponent<IgnoreJointBreaker>();
  CombatScene::Hit(rp, 500, nullptr);
  s.Steps(2);
  ASSERT_TRUE(rp.isDead);

  int withBreaker = 0;
  for (GameObject* part : rp.activeSkin->Children()) {
    const JointBreaker* breaker = part->GetComponent<JointBreaker>();
    if (part == rp.Hip() || part == head) {
      EXPECT_EQ(breaker, nullptr) << part->Name();
      continue;
    }
    EXPECT_EQ(breaker != nullptr, c.breakers) << part->Name();
    if (!breaker) continue;
    ++withBreaker;
    // From the breaker's first frame a part's joint gives way at 3500 to 3999, and the part
    // joins the default layer (a jointless child such as the punching cube is left as it is).
    const ConfigurableJoint* joint = part->GetComponent<ConfigurableJoint>();
    if (!joint) continue;
    EXPECT_GE(joint->breakForce, 3500.0f) << part->Name();
    EXPECT_LT(joint->breakForce, 4000.0f) << part->Name();
    EXPECT_EQ(joint->breakForce, std::floor(joint->breakForce)) << part->Name();
    EXPECT_EQ(part->Layer(), 0) << part->Name();
  }
  EXPECT_EQ(withBreaker > 0, c.breakers);
  // The head, marked to stay, keeps its joint as it was.
  EXPECT_EQ(head->Layer(), RagdollPlayer::kBodyLayer);
}

INSTANTIATE_TEST_SUITE_P(Settings, Dismemberment,
                         ::testing::Values(DeathCase{"on", 0, true}, DeathCase{"off", 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Dismemberment, LivingFightersGetNoBreaker) {
  CombatScene s;
  s.data->dismemberSetting = 0;
  RagdollPlayer& rp = s.Fighter(Vec3(0.0f), 1);
  CombatScene::Hit(rp, 20, nullptr);
  s.Steps(2);
  ASSERT_FALSE(rp.isDead);
  for (const GameObject* part : rp.activeSkin->Children()) EXPECT_EQ(part->GetComponent<JointBreaker>(), nullptr);
}

struct OddsCase {
  int n;
  double low;
  double high;
};

TEST(Dismemberment, AHardBlowTearsAPartOffOneTimeInN) {
  // A weapon's critical chance is the n; anything else counts 10; n of 1 or less never tears.
  const OddsCase cases[] = {{-3, 0.0, 0.0}, {0, 0.0, 0.0}, {1, 0.0, 0.0}, {2, 0.45, 0.55}, {3, 0.29, 0.38}, {10, 0.08, 0.12}};
  for (const OddsCase& c : cases) {
    Random random(7);
    constexpr int kDraws = 20000;
    int torn = 0;
    for (int i = 0; i < kDraws; ++i) torn += JointBreaker::BlowBreaks(c.n, random) ? 1 : 0;
    const double share = static_cast<double>(torn) / kDraws;
    EXPECT_GE(share, c.low) << "n " << c.n;
    EXPECT_LE(share, c.high) << "n " << c.n;
  }
}

}  // namespace
}  // namespace rb::fighter_test
