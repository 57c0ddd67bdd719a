// Fights between real fighters in a running world: pending hits, credit and combo, death with its
// counters and messages, knock-out lengths, status effects, damaging volumes, punches and impacts.
#include <gtest/gtest.h>

#include "CombatScene.h"
#include "fighter/OffscreenIndicator.h"
#include "match/RankingSystem.h"
#include "match/Spawner.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "state/ItemStats.h"
#include "state/SkinMainInfo.h"

namespace rb::fighter_test {
namespace {

// Hit only fills in the victim's fields; nothing happens to the fighter until its next frame takes
// them up. That is why one Steps(1) separates the hit from every check below.
TEST(Combat, APendingHitCostsHealthExceptInTheTutorialAndACriticalKnocksOutInEveryMode) {
  struct Case {
    int mode;
    bool critical;
    int healthLost;
  };
  const Case cases[] = {{0, false, 0}, {0, true, 0}, {1, false, 5}, {1, true, 5}, {2, true, 5}};
  for (const Case& c : cases) {
    CombatScene s;
    s.data->selectedMode = c.mode;
    RagdollPlayer& rp = s.Fighter(Vec3(0.0f), 1);
    // No starting health is given for this fighter, so the test compares the loss instead of an
    // absolute value.
    const int before = rp.health;
    CombatScene::Hit(rp, 5, nullptr, c.critical);
    s.Steps(1);
    EXPECT_EQ(before - rp.health, c.healthLost) << "mode " << c.mode;
    EXPECT_EQ(rp.isSleeping, c.critical) << "mode " << c.mode;
    // The frame must use up the whole pending hit, in the tutorial too. A flag or damage left
    // behind would be charged again in the next frame.
    EXPECT_FALSE(rp.isHit);
    EXPECT_EQ(rp.attackedDamage, 0);
    EXPECT_FALSE(rp.isCritical);
    EXPECT_FALSE(rp.isDead);
  }
}

TEST(Combat, TheUsersHitsEarnHalfTheDamageAndCountTheComboFromZero) {
  CombatScene s;
  RagdollPlayer& user = s.Fighter(Vec3(0.0f), 0, true);
  // The three hits add up to 311 damage, so 1000 health keeps the bot alive and no kill points get
  // into the score.
  RagdollPlayer& bot = s.Fighter(Vec3(5, 0, 0), 1, false, 1000);
  // With a rank above zero the bot answers the hit by turning "active"; the next test shows a bot
  // whose rank is left alone keeping its empty command.
  bot.botRank = 2;
  struct Step {
    int damage;
    int score;
    const char* label;
  };
  // The gains are 1, 100 and 5. Half of 10 is 5, but half of 1 would round down to 0 and still
  // earns 1, and half of 300 would be 150 yet earns 100, so the table pins both ends of the range.
  const Step steps[] = {{1, 1, "0 COMBO"}, {300, 101, "1 COMBO"}, {10, 106, "2 COMBO"}};
  for (const Step& st : steps) {
    CombatScene::Hit(bot, st.damage, &user);
    s.Steps(1);
    EXPECT_EQ(user.score, st.score) << st.damage;
    EXPECT_EQ(s.canvas->combatComboTxt->text, st.label);
  }
  // The label shows the count from before the hit, so after three hits it reads "2 COMBO" while
  // the counter already stands at 3.
  EXPECT_EQ(s.mainScript->combatCombo, 3);
  // The tolerance is far below one 0.02 s frame, so the counter has to stand at its full 3 when
  // the frame of the last hit ends.
  EXPECT_NEAR(s.mainScript->combatComboCounter, 3.0f, 1e-6f);
  EXPECT_EQ(bot.botCommand, "active");
  EXPECT_EQ(bot.targetEnemy.Get(), &user);
}

TEST(Combat, ABotsHitsOnAnotherBotEarnPointsButNoComboAndARankZeroBotStaysCalm) {
  CombatScene s;
  RagdollPlayer& a = s.Fighter(Vec3(0.0f), 3);
  RagdollPlayer& b = s.Fighter(Vec3(5, 0, 0), 4, false, 1000);
  CombatScene::Hit(b, 8, &a);
  s.Steps(1);
  // Half of 8 damage. Points go to any attacking fighter, while the combo and its label belong to
  // the user alone.
  EXPECT_EQ(a.score, 4);
  EXPECT_EQ(s.mainScript->combatCombo, 0);
  EXPECT_EQ(s.canvas->combatComboTxt->text, "");
  EXPECT_EQ(b.botCommand, "");
  // The calm bot still notes who hit it as its target; only its command stays unchanged.
  EXPECT_EQ(b.targetEnemy.Get(), &a);
}

TEST(Combat, TheAttackerIsRememberedForOneSecondAfterTheLastHit) {
  CombatScene s;
  RagdollPlayer& a = s.Fighter(Vec3(0.0f), 3);
  RagdollPlayer& b = s.Fighter(Vec3(5, 0, 0), 4, false, 1000);
  CombatScene::Hit(b, 1, &a);
  s.Steps(40);
  CombatScene::Hit(b, 1, &a);  // refreshes the memory
  // This is 85 frames (1.7 s) after the first hit but only 45 (0.9 s) after the second. Without
  // the refresh the attacker would already be forgotten here.
  s.Steps(45);
  EXPECT_EQ(b.attackedBy.Get(), &a);
  // Now 55 frames, or 1.1 s, have passed since the second hit, just over the limit.
  s.Steps(10);
  EXPECT_FALSE(b.attackedBy);
}

TEST(Combat, TheUsersKillsScoreCountAndCallOutTheStreakWithRampageFromTheFifth) {
  CombatScene s;
  s.mainScript->stageLength = 22;
  s.mainScript->enemiesCount = 5;
  RagdollPlayer& user = s.Fighter(Vec3(0.0f), 0, true);
  for (int k = 1; k <= 6; ++k) {
    // Health equals the damage of the hit, so each soldier dies from one blow. They stand 4 m
    // apart because the bodies of the earlier ones are still lying there.
    RagdollPlayer& soldier = s.Fighter(Vec3(4.0f * k, 0, 6), 1, false, 3);
    soldier.isArmy = true;
    CombatScene::Hit(soldier, 3, &user);
    s.Steps(1);
    ASSERT_TRUE(soldier.isDead) << k;
    EXPECT_EQ(user.killCount, k);
    // The hit itself earns half of 3, rounded down to 1, and the kill adds 5, which makes 6 per
    // soldier.
    EXPECT_EQ(user.score, 6 * k) << "1 for the hit, 5 for the kill";
    EXPECT_EQ(s.mainScript->killsCombo, k);
    EXPECT_EQ(s.mainScript->enemyDeathCount, k);
    // The sixth kill takes this count from 0 to -1: it simply follows the kills and does not stop
    // at zero.
    EXPECT_EQ(s.mainScript->enemiesCount, 5 - k);
    EXPECT_FLOAT_EQ(s.mainScript->freeAllyCounter, 5.0f * k);
    EXPECT_EQ(s.canvas->killCountTxt->text, std::to_string(k) + " / 22");
    EXPECT_EQ(s.canvas->notificationTxt->text, "YOU<color=#A0FF80> killed an enemy</color>");
    const std::string word = s.canvas->killsComboTxt->text;
    // The colour is stored as a fraction, so it is scaled to 0..255 and rounded before comparing;
    // a plain cast could land one below the expected value.
    const int green = static_cast<int>(std::lround(s.canvas->killsComboTxt->color.g * 255.0f));
    switch (k) {
      // The first kill's word may be any of five, so the test accepts each of them. From the
      // second kill on the word is fixed by the streak.
      case 1:
        EXPECT_TRUE(word == "SPLENDID!" || word == "GREAT!" || word == "FANTASTIC!" || word == "AWESOME!" ||
                    word == "SUPERB!")
            << word;
        EXPECT_EQ(green, 235);
        break;
      case 2: EXPECT_EQ(word, "DOUBLE KILLS!"); EXPECT_EQ(green, 185); break;
      case 3: EXPECT_EQ(word, "TRIPLE KILLS!!"); break;
      case 4: EXPECT_EQ(word, "ULTRA KILLS!!!"); break;
      // Covers the fifth and the sixth kill: once reached, the last word and its colour stay for
      // the rest of the streak.
      default: EXPECT_EQ(word, "RAMPAGE!!!!") << k; EXPECT_EQ(green, 35); break;
    }
  }
}

TEST(Combat, AKillerThatIsNotTheUserMovesTheFreeAllyProgressByTwoAndAHalf) {
  CombatScene s;
  // The ally shares the user's team 0 but is not the player. Its kill therefore moves the
  // free-ally progress by 2.5 instead of 5 and leaves the user's streak at 0.
  RagdollPlayer& ally = s.Fighter(Vec3(0.0f), 0);
  RagdollPlayer& enemy = s.Fighter(Vec3(5, 0, 0), 1, false, 3);
  enemy.username = "Rex";
  ally.username = "Pal";
  CombatScene::Hit(enemy, 3, &ally);
  s.Steps(1);
  EXPECT_FLOAT_EQ(s.mainScript->freeAllyCounter, 2.5f);
  EXPECT_EQ(s.mainScript->killsCombo, 0);
  EXPECT_EQ(s.canvas->notificationTxt->text, "Rex<color=#FF8180> killed by </color>Pal");
  EXPECT_NEAR(s.mainScript->notiTimer, 3.0f, 1e-6f);
}

TEST(Combat, ADeadFighterGoesLimpLeavesTheLivingAndIsRemovedAfterItsDelay) {
  struct Case {
    bool user;
    int seconds;
  };
  for (const Case& c : {Case{false, 5}, Case{true, 15}}) {
    CombatScene s;
    RagdollPlayer& rp = s.Fighter(Vec3(0.0f), c.user ? 0 : 1, c.user, 3);
    // The label is created without a parent, so finding it under the body later proves that the
    // death put it there. It then disappears together with the body.
    GameObject& label = s.engine.world().CreateObject("NameLabel");
    rp.offscreen->m_Text = &label.AddComponent<Text>();
    // The Ref turns empty once the object is destroyed. After that rp refers to a fighter that no
    // longer exists, so only this handle may be asked.
    Ref<GameObject> body = &rp.gameObject();
    CombatScene::Hit(rp, 3, nullptr);
    s.Steps(1);
    ASSERT_TRUE(rp.isDead);
    EXPECT_TRUE(s.mainScript->playersAlive.empty());
    // 0.5 is the root mass of a limp body; a fighter back on its feet has 85, as the knock-out
    // test below checks.
    EXPECT_FLOAT_EQ(CombatScene::RootMass(rp), 0.5f);
    EXPECT_FALSE(rp.gameObject().GetComponent<Collider>()->Enabled());
    EXPECT_FALSE(label.ActiveSelf());
    EXPECT_TRUE(label.IsChildOf(rp.gameObject())) << "the name label goes with the body";
    EXPECT_EQ(s.canvas->notificationTxt->text,
              c.user ? "YOU<color=#FF8180> got killed </color>" : "<color=#A0FF80> Enemy got killed </color>");
    // The two checks lie 5 frames either side of the delay. For a bot that is 245 frames after the
    // death frame (still there) and 255 (gone).
    s.Steps(c.seconds * CombatScene::kSecond - 5);
    EXPECT_TRUE(body) << "still there before " << c.seconds << " s";
    s.Steps(10);
    EXPECT_FALSE(body) << "gone after " << c.seconds << " s";
  }
}

TEST(Combat, ADeadUserInADeathMatchWatchesAnotherFighterAndComesBackWithItsScore) {
  CombatScene s;
  s.data->selectedMode = 2;
  s.mainScript->currentMode = "battle";
  // The template from which the user's new copy is made.
  s.data->ragdollPlayer = s.Template("templates/fighter/fighter");
  GameObject& boardObject = s.engine.world().CreateObject("Ranking");
  RankingSystem& board = boardObject.AddComponent<RankingSystem>();
  s.mainScript->rankSystem = &board;
  GameObject& point = s.engine.world().CreateObject("Spawn");
  point.transform().SetPosition(Vec3(10, 1.4f, 10));
  s.mainScript->spawners.emplace_back(&point.AddComponent<Spawner>());
  GameObject& mainCanvas = s.engine.world().CreateObject("MainCanvas");
  GameObject& respawnCanvas = s.engine.world().CreateObject("RespawnCanvas");
  respawnCanvas.SetActive(false);
  s.canvas->mainCanvas = &mainCanvas;
  s.canvas->respawnCanvas = &respawnCanvas;

  RagdollPlayer& user = s.Fighter(Vec3(0.0f), 0, true, 3);
  user.username = "Me";
  user.score = 7;
  user.killCount = 2;
  user.usernumber = 1;
  RagdollPlayer& bot = s.Fighter(Vec3(5, 0, 0), 4);
  // The board starts with both fighters, so the checks at the end can tell replacing the dead
  // entry from adding a third one.
  board.playersList = {&user, &bot};
  s.mainScript->mainRP = &user;
  // The variable user refers to the copy that is destroyed on the way; the Ref can still be tested
  // afterwards.
  Ref<RagdollPlayer> old = &user;

  CombatScene::Hit(user, 3, nullptr);
  s.Steps(1);
  EXPECT_FALSE(mainCanvas.ActiveSelf());
  EXPECT_EQ(s.mainScript->playerDeathCount, 1);
  // The score is put aside in the main script at the moment of death, since the fighter that holds
  // it will be destroyed. The hit has no attacker, so 7 is unchanged.
  EXPECT_EQ(s.mainScript->playerScore, 7);
  EXPECT_EQ(s.canvas->notificationTxt->text, "YOU<color=#FF8180> got killed </color>");
  s.Steps(3 * CombatScene::kSecond + 2);
  EXPECT_TRUE(respawnCanvas.ActiveSelf());
  EXPECT_EQ(s.mainScript->camTarget.Get(), &bot.gameObject()) << "the only living fighter is watched";
  EXPECT_TRUE(s.mainScript->tempTarget);
  // About 13.1 s after the death in all. That is short of the 15 s a dead user's body stays in the
  // test above, so here the respawn itself must remove the old copy.
  s.Steps(10 * CombatScene::kSecond + 5);
  EXPECT_FALSE(old) << "the dead copy is gone";
  EXPECT_TRUE(mainCanvas.ActiveSelf());
  EXPECT_FALSE(respawnCanvas.ActiveSelf());
  RagdollPlayer* fresh = s.mainScript->mainRP.Get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->isPlayer);
  EXPECT_EQ(fresh->score, 7);
  EXPECT_EQ(fresh->killCount, 2);
  EXPECT_EQ(fresh->username, "Me");
  EXPECT_EQ(fresh->usernumber, 1);
  EXPECT_EQ(fresh->health, fresh->skinMainInfo->health) << "a fresh fighter's health, not the old one's";
  EXPECT_LT(glm::length(Flatten(fresh->transform().Position() - Vec3(10, 0, 10))), 1.0f) << "at the spawn point";
  ASSERT_EQ(board.playersList.size(), 2u);
  // The new copy may take either place in the list; only its presence and the unchanged length
  // matter.
  EXPECT_TRUE(board.playersList[0].Get() == fresh || board.playersList[1].Get() == fresh);
  EXPECT_EQ(s.mainScript->playersAlive.size(), 2u);
}

TEST(Combat, ThreeKnockOutsInARowSleepSevenSecondsFromTheFirst) {
  CombatScene s;
  RagdollPlayer& rp = s.Fighter(Vec3(0.0f), 1);
  rp.ForceSleep();
  s.Steps(1);
  EXPECT_TRUE(rp.isSleeping);
  EXPECT_FLOAT_EQ(CombatScene::RootMass(rp), 0.5f);
  // The effect carries the name of its prototype and hangs on the head. The pointer is read again
  // after waking, so the stars have to be switched off and not destroyed.
  const GameObject* stars = rp.Head() ? rp.Head()->FindChild("Dizzy") : nullptr;
  ASSERT_NE(stars, nullptr);
  EXPECT_TRUE(stars->ActiveSelf());
  s.Steps(CombatScene::kSecond - 1);
  rp.ForceSleep();
  s.Steps(CombatScene::kSecond);
  rp.ForceSleep();
  // The first knock-out sets 3 and each further one adds 2: 3 + 2 + 2 = 7. Two seconds have passed
  // by now, so the count is the whole length from the first knock-out, not the time left.
  EXPECT_EQ(rp.sleepCount, 7);
  int wokeAt = -1;
  int upAt = -1;
  // Starting at 100 makes i count frames from the first knock-out, so wokeAt and upAt convert
  // directly to seconds since then.
  for (int i = 2 * CombatScene::kSecond; i < 10 * CombatScene::kSecond; ++i) {
    s.Steps(1);
    if (wokeAt < 0 && rp.isWaking) wokeAt = i;
    if (upAt < 0 && !rp.isSleeping) upAt = i;
  }
  EXPECT_NEAR(wokeAt * FighterScene::kDt, 7.0f, 0.05f);
  // Waking takes another half second, during which the fighter still counts as sleeping.
  EXPECT_NEAR(upAt * FighterScene::kDt, 7.5f, 0.05f);
  EXPECT_FALSE(stars->ActiveSelf());
  EXPECT_FLOAT_EQ(CombatScene::RootMass(rp), 85.0f);
}

TEST(Combat, AKnockOutWhileOutLengthensTheRunningOneOnlyBelowTenSeconds) {
  // The limit is checked before the 2 seconds are added: 9 is below ten and grows to 11, while 10
  // stays as it is.
  const std::pair<int, int> cases[] = {{3, 5}, {9, 11}, {10, 10}};
  for (const auto& [before, after] : cases) {
    CombatScene s;
    RagdollPlayer& rp = s.Fighter(Vec3(0.0f), 1);
    rp.ForceSleep();
    s.Steps(1);
    // Writing the count directly avoids a long run of repeated knock-outs. ForceSleep changes it
    // at once, so no frame is needed before the checks.
    rp.sleepCount = before;
    rp.isAttacking = true;
    rp.ForceSleep();
    EXPECT_EQ(rp.sleepCount, after) << before;
    EXPECT_FALSE(rp.isAttacking) << "every knock-out stops the attack";
  }
}

TEST(Combat, StatusEffectsLastTheirTimeAndARepeatDoesNotProlongThem) {
  struct Case {
    const char* effect;
    bool RagdollPlayer::*flag;
    float seconds;
  };
  const Case cases[] = {{"freeze", &RagdollPlayer::isFrozen, 3.0f},
                        {"bubble", &RagdollPlayer::isBubbled, 5.0f},
                        {"poison", &RagdollPlayer::isPoisoned, 10.0f}};
  for (const Case& c : cases) {
    CombatScene s;
    RagdollPlayer& rp = s.Fighter(Vec3(0.0f), 1);
    rp.ForceEffect(c.effect);
    EXPECT_TRUE(rp.*c.flag) << c.effect;
    s.Steps(CombatScene::kSecond);
    rp.ForceEffect(c.effect);
    // For "freeze" this is 2.0 / 0.02 - 3 = 97 frames, 147 with the first second, so 3 frames
    // before the end. The next 6 frames pass the end; had the repeat prolonged the effect, the
    // flag would still be set then.
    s.Steps(static_cast<int>((c.seconds - 1.0f) / FighterScene::kDt) - 3);
    EXPECT_TRUE(rp.*c.flag) << c.effect;
    s.Steps(6);
    EXPECT_FALSE(rp.*c.flag) << c.effect << " ends " << c.seconds << " s after the first call";
  }
  CombatScene s;
  RagdollPlayer& rp = s.Fighter(Vec3(0.0f), 1);
  // A name that is none of the three effects must leave all their flags alone.
  rp.ForceEffect("burn");
  EXPECT_FALSE(rp.isFrozen || rp.isBubbled || rp.isPoisoned);
}

// ---- Damaging volumes ----

enum class Source { EnemyFighter, FriendFighter, SleepingFighter, Loose, Untagged, OwnSkin, EnemyWeapon,
                    FriendWeapon, LooseWeapon, BareItem, LooseItem, StayVolume };

TEST(Combat, DamagingVolumesHurtByTheirTagAndSpareTheirOwnSide) {
  struct Case {
    const char* what;
    Source source;
    bool hit;
    int damage;
    bool credited;
  };
  const Case cases[] = {
      {"an enemy's punching cube", Source::EnemyFighter, true, 3, true},
      {"a team mate's punching cube", Source::FriendFighter, false, 0, false},
      {"a knocked-out enemy's cube", Source::SleepingFighter, false, 0, false},
      {"a hazard volume", Source::Loose, true, 3, false},
      {"an untagged trigger", Source::Untagged, false, 0, false},
      {"its own cube", Source::OwnSkin, false, 0, false},
      {"an enemy's weapon", Source::EnemyWeapon, true, 7, true},
      {"a team mate's weapon", Source::FriendWeapon, false, 0, false},
      {"an unowned weapon", Source::LooseWeapon, true, 7, false},
      {"an item without stats", Source::BareItem, false, 0, false},
      {"an unowned item", Source::LooseItem, true, 3, false},
  };
  for (const Case& c : cases) {
    CombatScene s;
    RagdollPlayer& victim = s.Fighter(Vec3(0.0f), 1, false, 100);
    // Team 1 is the victim's side. The other fighter exists in every case, so the credit check
    // always has someone to compare with.
    RagdollPlayer& other = s.Fighter(Vec3(6, 0, 0), c.source == Source::FriendFighter || c.source == Source::FriendWeapon ? 1 : 2);
    if (c.source == Source::SleepingFighter) other.isSleeping = true;
    World& w = s.engine.world();
    GameObject* parent = nullptr;
    std::string tag = "FatalEnter";
    switch (c.source) {
      case Source::EnemyFighter:
      case Source::FriendFighter:
      case Source::SleepingFighter: parent = &other.gameObject(); break;
      // A volume below the victim's own skin touches its body all the time and must not hurt it.
      case Source::OwnSkin: parent = victim.activeSkin.Get(); break;
      case Source::Untagged: tag = ""; break;
      case Source::EnemyWeapon:
      case Source::FriendWeapon:
      case Source::LooseWeapon: {
        GameObject& weapon = w.CreateObject("Sword");
        weapon.SetTag("Weapon");
        WeaponMainInfo& info = weapon.AddComponent<WeaponMainInfo>();
        info.damage = 7;
        info.criticalChance = 1;  // never critical
        // Without an owner the weapon still does its 7 damage, but nobody is credited.
        if (c.source != Source::LooseWeapon) info.ownedBy = &other.gameObject();
        parent = &weapon;
        break;
      }
      case Source::BareItem:
      case Source::LooseItem: {
        GameObject& item = w.CreateObject("Rock");
        item.SetTag("Grabbable");
        // The stats component is what makes a grabbable item hurt; the bare rock with the same tag
        // does nothing.
        if (c.source == Source::LooseItem) item.AddComponent<ItemStats>();
        parent = &item;
        break;
      }
      default: break;
    }
    GameObject& volume = w.CreateObject("Volume", parent);
    volume.SetTag(tag);
    volume.SetLayer(0);
    volume.AddComponent<BoxCollider>().isTrigger = true;
    // The position is set after parenting, so the volume overlaps the victim even when its parent
    // stands 6 m away.
    volume.transform().SetPosition(victim.transform().Position());
    volume.transform().SetLocalScale(Vec3(0.45f));
    victim.skinMainInfo->immunity = 0.0f;  // no criticals, so nothing but the hit itself changes
    int lost = 0;
    int hits = 0;
    // The volume stays in place for all five frames. Counting the frames in which health fell
    // shows a repeated hit as 2 or more, which the total loss alone would not tell apart from a
    // stronger one.
    for (int i = 0; i < 5; ++i) {
      const int before = victim.health;
      s.Steps(1);
      if (victim.health != before) {
        ++hits;
        lost = before - victim.health;
      }
    }
    EXPECT_EQ(hits > 0, c.hit) << c.what;
    EXPECT_EQ(hits, c.hit ? 1 : 0) << c.what << ": entering hurts once";
    EXPECT_EQ(lost, c.damage) << c.what;
    // Five frames are well within the one second an attacker is remembered, so the credit can
    // still be read here.
    EXPECT_EQ(victim.attackedBy.Get() == &other, c.credited) << c.what;
  }
}

TEST(Combat, AVolumeThatHurtsWhileStayedInHurtsEveryFrame) {
  CombatScene s;
  RagdollPlayer& victim = s.Fighter(Vec3(0.0f), 1, false, 100);
  victim.skinMainInfo->immunity = 0.0f;
  GameObject& volume = s.engine.world().CreateObject("Acid");
  volume.SetTag("FatalStay");
  volume.AddComponent<BoxCollider>().isTrigger = true;
  volume.transform().SetPosition(victim.transform().Position());
  s.Steps(11);
  // Eleven frames could cost at most 33. Asking for 27, nine hits of 3, leaves two frames for the
  // overlap to be noticed.
  EXPECT_GE(100 - victim.health, 27) << "3 a frame once inside";
  EXPECT_EQ((100 - victim.health) % 3, 0);
}

// ---- Punches, impacts ----

TEST(Combat, AnAttackingFighterPunchesAnEnemyInFrontOfIt) {
  CombatScene s;
  // The victim stands 0.7 m ahead along +z, the direction the boxer is told to attack below.
  RagdollPlayer& victim = s.Fighter(Vec3(0, 0, 0.7f), 1, false, 100);
  RagdollPlayer& boxer = s.Fighter(Vec3(0.0f), 2);
  s.Steps(10);
  boxer.attackDir = Vec3(0, 0, 1);
  boxer.isAttacking = true;
  bool punched = false;
  // The loop ends with the first loss of health, so exactly one punch is measured, and gives up
  // after 2 s.
  for (int i = 0; i < 2 * CombatScene::kSecond && victim.health == 100; ++i) {
    s.Steps(1);
    // Remembers a punch seen in any frame, since the flag need not still be set when the loop
    // ends.
    punched = punched || boxer.isPunching;
  }
  EXPECT_TRUE(punched);
  EXPECT_EQ(100 - victim.health, 3);
  EXPECT_EQ(boxer.score, 1);
  boxer.isAttacking = false;
  s.Steps(20);
  EXPECT_FALSE(boxer.isPunching) << "the punches stop with the attack";
  ASSERT_NE(boxer.Puncher(), nullptr);
  EXPECT_FALSE(boxer.Puncher()->ActiveSelf());
}

TEST(Combat, AFighterThrownAgainstAWallTakesThreeDamageAndIsKnockedOut) {
  struct Case {
    const char* what;
    float speed;
    bool rememberAttacker;
    bool hurt;
  };
  const Case cases[] = {{"fast, alone", 45.0f, false, true},
                        {"fast, just after a hit", 45.0f, true, true},
                        {"slow", 12.0f, false, false}};
  for (const Case& c : cases) {
    CombatScene s;
    // The wall's near face is at x = 3, straight in the path of a fighter thrown along +x. The
    // thrower stands well away from that path.
    s.Box("Wall", Vec3(3.5f, 2, 0), Vec3(1, 4, 8));
    RagdollPlayer& rp = s.Fighter(Vec3(0.0f), 1, false, 100);
    RagdollPlayer& thrower = s.Fighter(Vec3(-6, 0, 6), 2);
    s.Steps(20);
    // Setting the memory directly gives an attacker without a hit, so the thrower's score stays 0
    // until the impact earns it half of 3, rounded down to 1.
    if (c.rememberAttacker) rp.attackedBy = &thrower;
    rp.rb->SetVelocity(Vec3(c.speed, 0, 0));
    int firstLoss = 0;
    bool sleptAtHit = false;
    bool creditedAtHit = false;
    // Stopping at the first loss keeps the sleep and credit values from the frame of the impact.
    // The slow throw runs the full second without a loss.
    for (int i = 0; i < CombatScene::kSecond && firstLoss == 0; ++i) {
      const int before = rp.health;
      s.Steps(1);
      firstLoss = before - rp.health;
      sleptAtHit = rp.isSleeping;
      creditedAtHit = rp.attackedBy.Get() == &thrower;
    }
    EXPECT_EQ(firstLoss, c.hurt ? 3 : 0) << c.what;
    EXPECT_EQ(sleptAtHit, c.hurt) << c.what;
    if (c.hurt) {
      EXPECT_EQ(creditedAtHit, c.rememberAttacker) << c.what;
    }
    EXPECT_EQ(thrower.score, c.hurt && c.rememberAttacker ? 1 : 0) << c.what;
  }
}

}  // namespace
}  // namespace rb::fighter_test
