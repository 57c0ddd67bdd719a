// The director in a miniature stage: set-up by mode, the start counter and clock, the ally
// button, healing, free allies, stopped time, the camera switch and the enemy schedule.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdsManager.h"
#include "match/Autopilot.h"
#include "match/MatchScene.h"
#include "match/RankingSystem.h"
#include "platform/system/Random.h"

namespace rb::match_test {
namespace {

// An entry whose reference is empty is skipped, not counted. The user stands in the list too and
// is on team 0, so a count for team 0 includes the user.
int CountTeam(const MainScript& m, int team) {
  return static_cast<int>(std::count_if(m.playersAlive.begin(), m.playersAlive.end(),
                                        [team](const Ref<RagdollPlayer>& p) { return p && p->team == team; }));
}

// Mode 2 from the first frame to the ranking screen. Times are read from the engine's game clock,
// so the expected values are whole steps of the schedule give or take a few frames.
TEST(Director, DeathMatchCountsInAndRunsTheClockDown) {
  MatchScene scene;
  MainScript& m = scene.Start(2);
  EXPECT_EQ(m.currentMode, "battle");
  EXPECT_EQ(MatchScene::TextOf(scene.canvas->timerTxt), "2:00");
  EXPECT_EQ(MatchScene::TextOf(scene.canvas->startCounterTxt), "READY?");
  EXPECT_EQ(MatchScene::TextOf(scene.canvas->infoTitleTxt), "DEATH MATCH");
  ASSERT_EQ(m.playersAlive.size(), 1u);

  // Nine bots, a tenth of a second apart.
  scene.FramesUntil([&] { return m.playersAlive.size() == 10; }, 2.0f);
  // The first bot comes at 0.1 s, so the ninth stands at 9 x 0.1 = 0.9 s.
  EXPECT_NEAR(scene.engine.time().GameTime(), 0.9, 0.05);
  for (int k = 0; k < 9; ++k) {
    const RagdollPlayer* bot = m.playersAlive[static_cast<size_t>(k) + 1].Get();
    // Teams run from 3 to 11, one bot to a team, so no two bots are on the same side. The list
    // index is shifted by one because the user is entry 0.
    EXPECT_EQ(bot->team, k + 3);
    EXPECT_EQ(bot->usernumber, k + 2);
  }
  EXPECT_EQ(m.enemiesCount, 9);
  // The bots are in at 0.9 s but the match itself has not begun, and the clock still shows its
  // full two minutes.
  EXPECT_FALSE(m.startGame);
  EXPECT_EQ(MatchScene::TextOf(scene.canvas->timerTxt), "2:00");

  scene.FramesUntil([&] { return m.startGame; }, 3.0f);
  EXPECT_NEAR(scene.engine.time().GameTime(), 2.0, 0.05);
  EXPECT_EQ(MatchScene::TextOf(scene.canvas->startCounterTxt), "GO");
  // Taken on the frame that sets startGame, as the zero point for the length of the match below.
  const double go = scene.engine.time().GameTime();
  scene.Frames(1);
  EXPECT_EQ(MatchScene::TextOf(scene.canvas->timerTxt), "1:59");
  // 62 frames are 1.03 s, just enough for the GO caption to be gone after its second.
  scene.Frames(62);
  EXPECT_EQ(MatchScene::TextOf(scene.canvas->startCounterTxt), "");

  // The limit is only a backstop: running out of it fails nothing here, but the checks that follow
  // would then not hold.
  scene.FramesUntil([&] { return m.endGame; }, 130.0f);
  EXPECT_TRUE(m.stopRankData);
  EXPECT_EQ(MatchScene::TextOf(scene.canvas->timerTxt), "0:00");
  // 118 s after GO plus the 2 s count-in make 120 s of game time, the 2:00 first shown.
  EXPECT_NEAR(scene.engine.time().GameTime() - go, 118.0, 0.1);
  // The ranking screen takes the display's place at once.
  EXPECT_TRUE(scene.canvas->rankCanvas->ActiveSelf());
  EXPECT_FALSE(scene.canvas->endCanvas->ActiveSelf());
  EXPECT_FALSE(scene.canvas->mainCanvas->ActiveSelf());
  // The clock stays frozen afterwards.
  scene.Frames(30);
  EXPECT_EQ(MatchScene::TextOf(scene.canvas->timerTxt), "0:00");
}

// The outcome is forced by setting the fields that EndGame goes by, so no fight has to be won or
// lost. The rows cover mode 1 with its single revive, mode 4 without one, and modes 2 and 3, which
// end on the ranking.
TEST(Director, EndSequenceShowsTheScreenOfModeAndOutcome) {
  struct Case {
    int mode;
    bool dead;
    bool revived;
    const char* screen;
  };
  const Case cases[] = {
      {1, false, false, "EndCanvas"},
      {1, true, false, "DeathCanvas"},  // the one revive of the level
      {1, true, true, "EndCanvas"},     // already revived: the defeat is final
      {4, true, false, "EndCanvas"},    // daily quests offer no revive
      {4, false, false, "EndCanvas"},
      {2, true, false, "RankCanvas"},
      {3, false, false, "RankCanvas"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + (c.dead ? " dead" : " alive") + (c.revived ? " revived" : ""));
    MatchScene scene;
    MainScript& m = scene.Start(c.mode);
    // The user's fighter is needed before its isDead can be set; the ASSERT stops the row if two
    // frames did not bring it in.
    scene.Frames(2);
    ASSERT_NE(m.mainRP.Get(), nullptr);
    m.mainRP->isDead = c.dead;
    m.haveRevived = c.revived;
    // EndGame is a routine that goes on over several frames, so it is handed to StartRoutine and
    // the frames are run below. The main display being hidden is the sign that the screens have
    // been swapped.
    m.StartRoutine(m.EndGame());
    scene.FramesUntil([&] { return !scene.canvas->mainCanvas->ActiveSelf(); }, 4.0f);
    // The revive flag alters the screen, not the result: a dead user has lost in either case.
    EXPECT_EQ(m.win, !c.dead);
    // Names are compared with the expected one in both directions, so the right screen must be up
    // and the other two must be down.
    for (const Ref<GameObject>* screen : {&scene.canvas->endCanvas, &scene.canvas->deathCanvas, &scene.canvas->rankCanvas})
      EXPECT_EQ((*screen)->ActiveSelf(), (*screen)->Name() == c.screen) << (*screen)->Name();
  }
}

// Mode 3 puts the user and four bots on team 0 against five bots on team 1. Allies stand in the
// list right after the user, in the order of the team slots.
TEST(Director, TeamBattleSides) {
  MatchScene scene;
  MainScript& m = scene.Start(3);
  scene.FramesUntil([&] { return m.playersAlive.size() == 10; }, 2.0f);
  EXPECT_EQ(m.currentMode, "team");
  EXPECT_EQ(CountTeam(m, 0), 5);  // the user and four allies
  EXPECT_EQ(CountTeam(m, 1), 5);
  EXPECT_EQ(m.enemiesCount, 9);   // the allied bots count too
  // Team slots set to -1 take an owned skin or weapon; the others are used as chosen.
  const RagdollPlayer* first = m.playersAlive[1].Get();
  // The scene's slots are skins {-1, 1, 2, 3} and weapons {0, 1, 2, -1}. Entry 1 is slot 0, whose
  // -1 falls back to the only owned skin, 0; entry 2 is slot 1 and keeps skin 1; entry 4 is slot
  // 3, whose -1 gives the only owned weapon, 0. With one thing owned of a kind, the pick can have
  // one result.
  EXPECT_EQ(first->skinNo, 0);
  EXPECT_EQ(m.playersAlive[2]->skinNo, 1);
  EXPECT_EQ(m.playersAlive[4]->weaponNo, 0);
}

// An ordinary level (7) and two boss levels (5 and 10). stageLength is the number of enemies the
// level brings in altogether, so the two boss levels run out of enemies early while level 7 still
// has many to come.
TEST(Director, CampaignSchedule) {
  struct Case {
    int level;
    int stageLength;
    bool boss;
    int aliveAfter20s;
  };
  const Case cases[] = {{7, 22, false, 4}, {5, 1, true, 1}, {10, 2, true, 2}};
  for (const Case& c : cases) {
    MatchScene scene;
    // Set before Start, since the boss's health checked below is worked out from it: 100 + 10 x 3
    // = 130.
    scene.data->playerRank = 3;
    MainScript& m = scene.Start(1, c.level);
    EXPECT_EQ(m.stageLength, c.stageLength);
    EXPECT_EQ(m.isBossMode, c.boss);
    EXPECT_EQ(MatchScene::TextOf(scene.canvas->winCountTxt), "C2-" + std::to_string(c.level));
    EXPECT_EQ(MatchScene::TextOf(scene.canvas->killCountTxt), "0 / " + std::to_string(c.stageLength));
    // Enemies come at most every 3 s: two at 3.2 s (0.1 s in, then 3 s later).
    scene.FramesUntil([] { return false; }, 3.2f);
    // Level 5 has a single enemy, so the minimum keeps its expectation at 1 where the other two
    // levels reach 2.
    EXPECT_EQ(CountTeam(m, 1), std::min(2, c.stageLength)) << "level " << c.level;
    // The condition is never true, which turns the call into a plain wait. Now at about 20.2 s,
    // the 3 s spacing alone would have brought seven enemies (0.1, 3.1, up to 18.1 s); level 7 is
    // expected to have four, so the number standing at once is held down as well.
    scene.FramesUntil([] { return false; }, 17.0f);
    EXPECT_EQ(CountTeam(m, 1), c.aliveAfter20s) << "level " << c.level;
    EXPECT_EQ(m.enemiesCount, c.aliveAfter20s);
    if (c.boss) {
      // Entry 0 is the user and the boss is the first enemy to come in. In level 5 nobody follows
      // it, so the loop over the followers has nothing to check there.
      const RagdollPlayer* boss = m.playersAlive[1].Get();
      EXPECT_TRUE(boss->isBoss);
      EXPECT_EQ(boss->health, 100 + 10 * 3);
      EXPECT_GE(boss->botRank, 2);
      for (size_t i = 2; i < m.playersAlive.size(); ++i) EXPECT_EQ(m.playersAlive[i]->health, 50);
    }
  }
}

TEST(Director, AllyButtonStates) {
  // Rules the rows pin down: three allies give FULL; automatic adding gives AUTO... only while a
  // free ally is left, so {2, 0, 1} falls back to ADD ALLY. The advert mark shows at zero free
  // allies and the badge above zero, even when full. The button can be pressed if there is room,
  // no automatic ally is due, and either a free ally or a ready advert can pay for it.
  struct Case {
    int allyCount;
    int freeAlly;
    int autoAdd;
    bool advertReady;
    const char* caption;
    bool interactable;
    bool advert;
    bool badge;
  };
  const Case cases[] = {
      {3, 2, 0, true, "FULL", false, false, true},     {3, 0, 1, true, "FULL", false, true, false},
      {1, 0, 0, true, "ADD ALLY", true, true, false},  {2, 0, 1, true, "ADD ALLY", true, true, false},
      {1, 0, 0, false, "ADD ALLY", false, true, false},  // the advert it asks for is not ready
      {0, 1, 1, true, "AUTO...", false, false, true},  {2, 3, 0, false, "ADD ALLY", true, false, true},
  };
  // One scene serves the whole table: CheckAllyButton works the look out again from the fields,
  // and no frame runs between the rows that could change them.
  MatchScene scene;
  MainScript& m = scene.Start(1);
  AdsManager& ads = scene.data->gameObject().AddComponent<AdsManager>();
  scene.data->adsManager = &ads;
  Button& button = *scene.canvas->allyBtn.Get();
  EXPECT_TRUE(button.gameObject().ActiveSelf());  // shown in campaign
  for (const Case& c : cases) {
    m.allyCount = c.allyCount;
    m.freeAlly = c.freeAlly;
    scene.data->autoAddAlly = c.autoAdd;
    ads.rewardAdsAvailable = c.advertReady;
    m.CheckAllyButton();
    EXPECT_EQ(scene.caption->text, c.caption) << c.allyCount << " allies, " << c.freeAlly << " free";
    EXPECT_EQ(button.interactable, c.interactable) << c.allyCount << " allies, " << c.freeAlly << " free";
    EXPECT_EQ(scene.advert->ActiveSelf(), c.advert) << c.allyCount << " allies, " << c.freeAlly << " free";
    EXPECT_EQ(scene.badge->ActiveSelf(), c.badge) << c.allyCount << " allies, " << c.freeAlly << " free";
    // The number is written even while the badge is hidden, so it reads 0 in the advert rows.
    EXPECT_EQ(scene.badgeLabel->text, std::to_string(c.freeAlly));
  }
  // The poll's answer reaches the button on the next frame.
  m.allyCount = 1;
  m.freeAlly = 0;
  ads.rewardAdsAvailable = false;
  // Leaves the button off, as neither a free ally nor an advert is there. After the flag flips,
  // the test does not call CheckAllyButton again, so the director's own frame has to notice the
  // change.
  m.CheckAllyButton();
  ads.rewardAdsAvailable = true;
  scene.Frames(1);
  EXPECT_TRUE(button.interactable);
}

// The first call uses up the one free ally a campaign match starts with. The second has none to
// spend, so the ally count stays at 1 and only the wish for a reward is noted in the game state.
TEST(Director, AddAllySpendsAFreeAllyElseAsksForAnAdvert) {
  MatchScene scene;
  MainScript& m = scene.Start(1);
  scene.Frames(2);
  ASSERT_EQ(m.freeAlly, 1);
  m.AddAlly();
  EXPECT_EQ(m.freeAlly, 0);
  EXPECT_EQ(m.allyCount, 1);
  // The user and the new ally. The ally is the last entry, which is why back() finds it below.
  EXPECT_EQ(CountTeam(m, 0), 2);
  const RagdollPlayer* ally = m.playersAlive.back().Get();
  EXPECT_EQ(ally->health, 50);
  EXPECT_NE(ally->botRank, 1);  // never rank 1 in campaign
  m.AddAlly();
  EXPECT_EQ(m.allyCount, 1);
  EXPECT_EQ(scene.data->pendingReward, "allyAdd");
}

TEST(Director, HealClampsToMaxHealth) {
  struct Case {
    int health, maxHealth, expected;
  };
  // Adding 15 is followed by limits at both ends: 95 becomes 110 and is cut to 100, 120 is brought
  // down to 100, and -20 becomes -5 and is raised to 0.
  const Case cases[] = {{95, 100, 100}, {10, 100, 25}, {0, 40, 15}, {120, 100, 100}, {-20, 100, 0}};
  MatchScene scene;
  MainScript& m = scene.Start(1);
  scene.Frames(2);
  RagdollPlayer& user = *m.mainRP.Get();
  for (const Case& c : cases) {
    user.health = c.health;
    user.maxHealth = c.maxHealth;
    m.Heal15(user);
    EXPECT_EQ(user.health, c.expected) << c.health << " of " << c.maxHealth;
  }
}

// The counter gains one per second of game time and pays out at 100, so a head start of 25 brings
// the ally after 75 s.
TEST(Director, FreeAllyEvery100SecondsSoonerWithKills) {
  struct Case {
    float headStart;  // what kills added to the counter at the start
    float payAt;
  };
  const Case cases[] = {{0.0f, 100.0f}, {25.0f, 75.0f}};
  for (const Case& c : cases) {
    MatchScene scene;
    MainScript& m = scene.Start(1);
    scene.Frames(1);
    m.freeAllyCounter += c.headStart;
    const double from = scene.engine.time().GameTime();
    // The match starts with one free ally, so a count of 2 marks the first payment.
    scene.FramesUntil([&] { return m.freeAlly == 2; }, 120.0f);
    EXPECT_EQ(m.freeAlly, 2);
    EXPECT_NEAR(scene.engine.time().GameTime() - from, c.payAt, 0.1) << "head start " << c.headStart;
    // Paying out starts the counter afresh; if it stayed at 100, another ally would follow at
    // once.
    EXPECT_LT(m.freeAllyCounter, 1.0f);
  }
}

TEST(Director, StopModeSwitchesTimeOnlyWhileRunning) {
  MatchScene scene;
  MainScript& m = scene.Start(2);
  m.StopMode();  // still counting in
  EXPECT_EQ(scene.engine.time().TimeScale(), 1.0f);
  EXPECT_FALSE(m.stopMode);
  scene.FramesUntil([&] { return m.startGame; }, 3.0f);
  m.StopMode();
  EXPECT_EQ(scene.engine.time().TimeScale(), 0.0f);
  EXPECT_TRUE(m.stopMode);
  EXPECT_EQ(scene.stopImage->color, Color(1.0f, 0.0f, 1.0f, 1.0f));
  // Stopped time holds the clock.
  const std::string clock = MatchScene::TextOf(scene.canvas->timerTxt);
  // 60 frames would be a full second of running time, enough to change the clock's text.
  scene.Frames(60);
  EXPECT_EQ(MatchScene::TextOf(scene.canvas->timerTxt), clock);
  m.StopMode();
  EXPECT_EQ(scene.engine.time().TimeScale(), 1.0f);
  EXPECT_FALSE(m.stopMode);
  EXPECT_EQ(scene.stopImage->color, Color(1.0f, 1.0f, 1.0f, 1.0f));
  // Leaving while stopped gives the next scene running time and ends a tried skin.
  m.StopMode();
  scene.data->tempSkin = 4;
  m.MainMenu();
  EXPECT_EQ(scene.engine.time().TimeScale(), 1.0f);
  EXPECT_EQ(scene.data->tempSkin, -1);
}

// Mode 1 means camera1 and mode 0 camera2. Only the chosen camera's object is active, and the
// store is read straight after the switch, without a frame between, so the choice has to be
// written by ToggleCamera itself.
TEST(Director, CameraChoiceIsKeptAndSaved) {
  MatchScene scene;
  scene.data->cameraMode = 1;
  MainScript& m = scene.Start(2);
  EXPECT_EQ(m.mainCamera.Get(), scene.camera1);
  EXPECT_TRUE(scene.camera1->gameObject().ActiveSelf());
  EXPECT_FALSE(scene.camera2->gameObject().ActiveSelf());
  m.ToggleCamera();
  EXPECT_EQ(m.mainCamera.Get(), scene.camera2);
  EXPECT_EQ(scene.data->cameraMode, 0);
  EXPECT_FALSE(scene.camera1->gameObject().ActiveSelf());
  EXPECT_TRUE(scene.camera2->gameObject().ActiveSelf());
  EXPECT_EQ(scene.store.GetInt("cameraMode"), 0);
  m.ToggleCamera();
  EXPECT_EQ(scene.data->cameraMode, 1);
  EXPECT_EQ(scene.store.GetInt("cameraMode"), 1);
}

// One press changes the camera and stops time together, and the next undoes both. The wait for
// startGame matters, because stopping time has no effect during the count-in.
TEST(Director, SpaceAlternatesCameraAndStoppedTime) {
  MatchScene scene;
  scene.data->cameraMode = 0;  // the second camera
  MainScript& m = scene.Start(2);
  scene.FramesUntil([&] { return m.startGame; }, 3.0f);
  scene.PressKey(Key::Space);
  EXPECT_EQ(m.mainCamera.Get(), scene.camera1);
  EXPECT_EQ(scene.engine.time().TimeScale(), 0.0f);
  scene.PressKey(Key::Space);
  EXPECT_EQ(m.mainCamera.Get(), scene.camera2);
  EXPECT_EQ(scene.engine.time().TimeScale(), 1.0f);
}

TEST(Director, ArenaWithoutSpawnPointsIsNotSetUp) {
  MatchScene scene;
  // Start copies this list into the director, so it has to be emptied first.
  scene.spawners.clear();
  MainScript& m = scene.Start(2);
  // Two seconds, by which time a properly set-up match would have its bots in. The mode name stays
  // empty because the set-up is not gone through at all.
  scene.Frames(120);
  EXPECT_FALSE(m.IsSetUp());
  EXPECT_TRUE(m.playersAlive.empty());
  EXPECT_EQ(m.currentMode, "");
}

}  // namespace
}  // namespace rb::match_test

namespace rb::match_test {
namespace {

// One answer and what follows from it. With the automatic answer the match's one free ally is
// spent unasked, hence one ally; by hand it stays in reserve.
struct QuestionCase {
  bool automatic;  // which of the two buttons answers
  int autoAddAlly;
  const char* caption;
  int alliesAfter;
};

TEST(Director, AutoAllyQuestionFreezesTheMatchUntilAnswered) {
  const QuestionCase cases[] = {{true, 1, "AUTO...", 1}, {false, 0, "ADD ALLY", 0}};
  for (const QuestionCase& c : cases) {
    MatchScene scene;
    // The scene marks the question as already put; clearing the mark lets the panel come up.
    scene.data->autoAddAllySent = 0;
    MainScript& m = scene.Start(1);
    scene.FramesUntil([&] { return scene.canvas->autoAllyPanel->ActiveSelf(); }, 4.0f);
    EXPECT_NEAR(scene.engine.time().GameTime(), 3.0, 0.05);
    EXPECT_EQ(scene.data->autoAddAllySent, 1);
    EXPECT_EQ(scene.engine.time().TimeScale(), 0.0f);
    // Nothing happens while the question is up: no enemy comes in, game time stands still.
    scene.Frames(300);
    EXPECT_NEAR(scene.engine.time().GameTime(), 3.0, 0.05);
    EXPECT_EQ(CountTeam(m, 1), 0);
    (c.automatic ? scene.allyPanel->btn1 : scene.allyPanel->btn2)->Press();
    // Read without running a frame: the button's own handler closes the panel, starts time again
    // and stores the choice.
    EXPECT_FALSE(scene.canvas->autoAllyPanel->ActiveSelf());
    EXPECT_EQ(scene.engine.time().TimeScale(), 1.0f);
    EXPECT_EQ(scene.data->autoAddAlly, c.autoAddAlly);
    EXPECT_EQ(scene.caption->text, c.caption);
    // Free allies come by themselves only when asked to (within the first 3 s).
    scene.FramesUntil([] { return false; }, 3.5f);
    EXPECT_EQ(m.allyCount, c.alliesAfter) << (c.automatic ? "automatic" : "by hand");
    EXPECT_GE(CountTeam(m, 1), 1);
  }
}

// Bots and pilot draw from the shared generator, so the same checks are repeated for eight seeds;
// seeding comes before the scene is built so that a seed gives the same run.
TEST(Autopilot, AnswersAQuestionByItsFirstButtonAfterOneRealSecond) {
  for (const uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
  SCOPED_TRACE(seed);
  GlobalRandom().Seed(seed);
  MatchScene scene;
  scene.data->autoAddAllySent = 0;
  MainScript& m = scene.Start(1);
  Autopilot& pilot = scene.engine.world().CreateObject("Autopilot").AddComponent<Autopilot>();
  scene.FramesUntil([&] { return scene.canvas->autoAllyPanel->ActiveSelf(); }, 4.0f);
  ASSERT_TRUE(scene.canvas->autoAllyPanel->ActiveSelf());
  // The two waits straddle the one-second mark: 50 frames are 0.83 s and 62 are 1.03 s. Game time
  // is stopped by the question, so the pilot can only be going by real time.
  scene.Frames(50);  // 0.83 s of real time
  EXPECT_TRUE(scene.canvas->autoAllyPanel->ActiveSelf());
  scene.Frames(12);
  EXPECT_FALSE(scene.canvas->autoAllyPanel->ActiveSelf());
  EXPECT_EQ(pilot.questionsAnswered, 1);
  EXPECT_EQ(scene.data->autoAddAlly, 1);
  // Once an enemy is in, the pilot goes for it: the move stick toward it, or, when it is already
  // within reach, attacks (this scene has one spawn point, so the enemy may stand right on it).
  Joystick& move = *scene.canvas->vj.Get();
  Joystick& attack = *scene.canvas->vj3.Get();
  scene.FramesUntil([&] { return move.IsPressed() || pilot.attacksStarted > 0; }, 6.0f);
  ASSERT_TRUE(move.IsPressed() || pilot.attacksStarted > 0);
  EXPECT_GE(CountTeam(m, 1), 1);
  // A result panel takes its hands off for the rest of the match.
  scene.canvas->endCanvas->SetActive(true);
  scene.Frames(2);
  EXPECT_TRUE(pilot.stopped);
  EXPECT_FALSE(move.IsPressed());
  EXPECT_FALSE(attack.IsPressed());
  scene.Frames(30);
  EXPECT_FALSE(move.IsPressed());
  EXPECT_FALSE(attack.IsPressed());
  }
}

}  // namespace
}  // namespace rb::match_test
