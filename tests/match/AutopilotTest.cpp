// The autopilot across matches (one pilot plays a whole soak) and its pick-or-drop act.
#include <gtest/gtest.h>

#include "MatchScene.h"
#include "fighter/RagdollHand.h"
#include "match/Autopilot.h"
#include "platform/system/Random.h"

namespace rb::match_test {
namespace {

bool Playing(const Autopilot& pilot, const Joystick& move, int attacksBefore) {
  return move.IsPressed() || pilot.attacksStarted > attacksBefore;
}

TEST(Autopilot, PlaysTheNextMatchAfterTheResultScreenOfTheLastOne) {
  GlobalRandom().Seed(4);
  MatchScene scene;
  scene.Start(2);
  Autopilot& pilot = scene.engine.world().CreateObject("Autopilot").AddComponent<Autopilot>();
  const Joystick& move = *scene.canvas->vj.Get();
  ASSERT_GE(scene.FramesUntil([&] { return Playing(pilot, move, 0); }, 8.0f), 0);
  scene.canvas->endCanvas->SetActive(true);
  scene.Frames(2);
  ASSERT_TRUE(pilot.stopped);

  // The stage is left and another one loaded: its director is new, its result screen hidden.
  scene.engine.world().Destroy(scene.director->gameObject());
  scene.Frames(1);
  scene.canvas->endCanvas->SetActive(false);
  MainScript& next = scene.Start(2);
  const int attacks = pilot.attacksStarted;
  EXPECT_GE(scene.FramesUntil([&] { return Playing(pilot, move, attacks); }, 8.0f), 0);
  EXPECT_FALSE(pilot.stopped);
  // It goes for the fighters of this match, not for those it knew from the last one.
  const RagdollPlayer* user = next.mainRP.Get();
  ASSERT_NE(user, nullptr);
  scene.FramesUntil([&] { return static_cast<bool>(user->targetEnemy); }, 4.0f);
  ASSERT_TRUE(user->targetEnemy);
  bool inThisMatch = false;
  for (const Ref<RagdollPlayer>& p : next.playersAlive) inThisMatch = inThisMatch || p.Get() == user->targetEnemy.Get();
  EXPECT_TRUE(inThisMatch);
}

TEST(Autopilot, LetsGoOfWhatItHoldsByTheBotsRandomActButNeverPicksAtNothing) {
  for (const bool holds : {true, false}) {
    SCOPED_TRACE(holds ? "holding a fighter's part" : "empty-handed");
    GlobalRandom().Seed(12);
    MatchScene scene;
    World& w = scene.engine.world();
    Button& pick = w.CreateObject("PickBtn", scene.canvas->mainCanvas.Get()).AddComponent<Button>();
    scene.canvas->pickBtn = &pick;
    int presses = 0;
    pick.onClick.Add([&] { ++presses; });
    MainScript& m = scene.Start(2);
    Autopilot& pilot = w.CreateObject("Autopilot").AddComponent<Autopilot>();
    (void)pilot;
    scene.FramesUntil([&] { return static_cast<bool>(m.mainRP); }, 4.0f);
    RagdollPlayer* user = m.mainRP.Get();
    ASSERT_NE(user, nullptr);
    // Bare fighters have no hands: give the user two, the left one gripping a piece of a fighter.
    RagdollHand& left = w.CreateObject("HandL", &user->gameObject()).AddComponent<RagdollHand>();
    RagdollHand& right = w.CreateObject("HandR", &user->gameObject()).AddComponent<RagdollHand>();
    user->fistL = &left;
    user->fistR = &right;
    GameObject& arm = w.CreateObject("Arm");
    if (holds) left.holdedPart = &arm;
    // A draw of 20 or 21 in a hundred every 0.1 s: about six in 30 s.
    scene.Frames(static_cast<int>(30.0f / MatchScene::kDt));
    if (holds) {
      EXPECT_GE(presses, 1);
      EXPECT_LE(presses, 20);
    } else {
      EXPECT_EQ(presses, 0);
    }
  }
}

}  // namespace
}  // namespace rb::match_test
