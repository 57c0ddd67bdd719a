// How fighters come into a match: the user's, allies, the bots' skill rank, and the enemy spawn
// schedule of the campaign and the daily quests.
#include "ads/AdsManager.h"
#include "fighter/RagdollPlayer.h"
#include "match/CampaignData.h"
#include "match/DirectorHelpers.h"
#include "match/MainScript.h"
#include "match/MatchRules.h"
#include "match/RankingSystem.h"
#include "match/Spawner.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/system/Random.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "ui/match/GameCanvas.h"

namespace rb {

using director::EntryOf;
using director::RandomOf;
using director::SetShown;

namespace {
// Fixed choices of the first launch's user fighter and of the quest enemies.
constexpr int kFirstLaunchSkin = 5;
constexpr int kFirstLaunchWeapon = 14;
constexpr int kZombieSkin = 44;
constexpr int kZombieLeaderSkin = 43;
constexpr int kGhoulSkin = 55;
constexpr int kAllyHealth = 50;
// Given to the rank-and-file enemies marked isArmy, in the campaign as well as in zombie and gang
// quests.
constexpr int kArmyHealth = 15;
constexpr int kFollowerHealth = 50;
constexpr int kEliteHealth = 50;
constexpr int kMaxAllies = 2;

// Copies the effect under the fighter as its child. Without an effect object in the data nothing
// is added.
void AddSpawnEffect(World& world, const GameData& data, GameObject& fighter) {
  if (const GameObject* effect = data.spawnPar.Get()) world.Copy(*effect, &fighter);
}
}  // namespace

// The common source of new fighters: copies the prototype to a spawner's position and adds the
// suffix to its name. It returns null without a prototype or spawner, so each caller must test the
// result before using it. Lists and counters are left to the caller.
RagdollPlayer* MainScript::CopyFighter(const std::string& suffix) {
  const GameData* data = gameData.Get();
  const GameObject* prototype = data ? data->ragdollPlayer.Get() : nullptr;
  const Spawner* spawner = FindSpawner();
  if (!prototype || !spawner) return nullptr;
  GameObject& copy = world().Copy(*prototype, spawner->transform().Position(), Quat(1.0f, 0.0f, 0.0f, 0.0f));
  copy.SetName(copy.Name() + suffix);
  return copy.GetComponent<RagdollPlayer>();
}

// Creates the user's fighter and makes it the camera's target. A trial item wins over the demo
// look, and the demo look wins over the saved selection.
void MainScript::SpawnPlayer() {
  RagdollPlayer* rp = CopyFighter("_MAIN");
  if (!rp) return;
  GameData& g = *gameData.Get();
  mainRP = rp;
  rp->isPlayer = true;
  if (GameCanvas* canvas = gameCanvas.Get())
    SetShown(canvas->trialModeTxt ? &canvas->trialModeTxt->gameObject() : nullptr, g.tempSkin != -1 || g.tempWeapon != -1);
  // The first launch's demo shows a strong fighter whatever was chosen.
  const bool demoLook = IsFirstLaunch() && g.selectedMode != 0;
  if (g.tempSkin != -1) {
    rp->skinNo = g.tempSkin;
    // A trial item lasts for one spawn. With tempSkin 7 and selectedSkin 2 this fighter wears 7,
    // and the next one wears 2 outside the demo. The trial label above reads both values, so it
    // must be set before they are cleared.
    g.tempSkin = -1;
  } else {
    rp->skinNo = demoLook ? kFirstLaunchSkin : g.selectedSkin;
  }
  if (g.tempWeapon != -1) {
    rp->weaponNo = g.tempWeapon;
    g.tempWeapon = -1;
  } else {
    rp->weaponNo = demoLook ? kFirstLaunchWeapon : g.selectedWeapon;
  }
  rp->username = g.playerName;
  // The score is carried by the director, so a newly made fighter continues from it instead of
  // starting over.
  rp->score = playerScore;
  rp->team = 0;
  camTarget = &rp->gameObject();
  playersAlive.emplace_back(rp);
  if (RankingSystem* ranking = rankSystem.Get()) ranking->playersList.emplace_back(rp);
  // Fighters created during set-up, before the match is live, appear without the effect.
  if (startGame) AddSpawnEffect(world(), g, rp->gameObject());
  if (g.selectedMode == 1) endGame = false;
}

// Adds one ally on the user's side, dressed from the owned items. AddAlly passes 50 as health, and
// the quest schedule passes 0.
void MainScript::SpawnAlly(int health) {
  RagdollPlayer* rp = CopyFighter("_ALLY");
  if (!rp) return;
  GameData& g = *gameData.Get();
  rp->health = health;
  rp->skinNo = RandomOf(g.ownedSkin);
  rp->weaponNo = RandomOf(g.ownedWeapon);
  rp->team = 0;
  rp->botRank = GetBotRank();
  // In the campaign an ally never keeps rank 1, the rank given to ordinary army enemies there.
  if (g.selectedMode == 1 && rp->botRank == 1) rp->botRank = 2;
  rp->username = RandomOf(g.names);
  rp->usernumber = 0;
  playersAlive.emplace_back(rp);
  allyCount += 1;
  // The ally is already listed and counted at this point. Only the effect and the sound are left
  // out before the start.
  if (!startGame) return;
  AddSpawnEffect(world(), g, rp->gameObject());
  // The size test protects index 2 below. The sound is limited to campaign matches with automatic
  // allies switched off.
  if (g.selectedMode == 1 && g.autoAddAlly == 0 && g.notification.size() > 2) {
    if (AudioSource* au = g.gameObject().GetComponent<AudioSource>()) au->PlayOneShot(g.notification[2]);
  }
}

// In a quest the quest's own rank goes into the calculation along with the player's. Elsewhere 0
// is passed in its place.
int MainScript::GetBotRank() {
  const GameData* g = gameData.Get();
  if (!g) return 0;
  const bool quest = g->selectedMode == 4;
  return BotRankFor(quest, quest ? EntryOf(g->questRank, g->selectedQuestNo, 0) : 0, g->playerRank, GlobalRandom());
}

// Spends a free ally if there is one, otherwise offers a rewarded ad.
void MainScript::AddAlly() {
  if (freeAlly > 0) {
    freeAlly -= 1;
    SpawnAlly(kAllyHealth);
  } else if (GameData* g = gameData.Get()) {
    // Set before the ad is requested, so the kind of reward is already on record when the ad
    // finishes.
    g->pendingReward = "allyAdd";
    if (AdsManager* ads = g->adsManager.Get()) ads->ShowRewarded("rewardedVideo");
  }
  CheckAllyButton();
}

// Starts after a random pause of up to three seconds and then looks again after each delay. It has
// no exit of its own.
Routine MainScript::AutoAddAlly() {
  co_await WaitSeconds{GlobalRandom().Range(0.0f, 3.0f)};
  for (;;) {
    // The freeAlly test keeps this loop off the ad branch of AddAlly, so an ad is never opened
    // without a press of the button.
    if (freeAlly > 0 && allyCount <= kMaxAllies) AddAlly();
    co_await delay3Sec;
  }
}

void MainScript::ForceAutoAddAlly() { StartRoutine(AutoAddAlly()); }

// Runs the enemy schedule for the campaign and the quests. enemySpawnCount is the running total
// and ends the loop at stageLength, while enemiesCount is compared with the pace's limit and holds
// back new arrivals.
Routine MainScript::AutoSpawnEnemy() {
  GameData* g = gameData.Get();
  if (!g) co_return;
  // Three skin and weapon pairs drawn once for the match, so that boss followers and gang members
  // look alike from one spawn to the next.
  int pairs[3][2];
  for (auto& pair : pairs) {
    pair[0] = RandomOf(g->unlockedSkin);
    pair[1] = RandomOf(g->unlockedWeapon);
  }
  const bool quest = g->selectedMode == 4;
  const int q = g->selectedQuestNo;
  const std::string questType = quest ? EntryOf(g->questType, q, std::string()) : std::string();
  const SpawnPace pace = SpawnPaceFor(quest, questType);
  if (quest) {
    // Brings in the quest's allies one by one, and the first enemy is not scheduled until
    // allyCount reaches the quest's number.
    while (allyCount < EntryOf(g->questAllyCount, q, 0)) {
      SpawnAlly(0);
      co_await delayMinSec;
    }
  }
  for (;;) {
    if (enemySpawnCount >= stageLength) co_return;
    // With stageLength 10 and maxAlive 3, the first three passes each add an enemy. Later passes
    // add one only after enemiesCount has dropped below 3, until ten have come.
    if (enemiesCount < pace.maxAlive) {
      SpawnEnemy(pairs);
      enemiesCount += 1;
      // Raised after SpawnEnemy, which takes a count of 0 as the sign of the stage's first enemy,
      // the boss. Raising it earlier would leave a boss stage without one.
      enemySpawnCount += 1;
    }
    if (!quest) {
      co_await delay3Sec;
    } else if (questType == "duel") {
      co_await delay1Sec;
    } else {
      co_await delayQuarterSec;
    }
  }
}

// Makes one enemy on team 1 and picks its look, health and rank from the mode. Boss stages, normal
// campaign stages and quests each have their own branch.
void MainScript::SpawnEnemy(const int (&pairs)[3][2]) {
  RagdollPlayer* rp = CopyFighter("");
  if (!rp) return;
  GameData& g = *gameData.Get();
  Random& random = GlobalRandom();
  rp->username = RandomOf(g.names);
  rp->usernumber = -1;
  rp->team = 1;
  playersAlive.emplace_back(rp);

  auto use = [rp](int skin, int weapon) {
    rp->skinNo = skin;
    rp->weaponNo = weapon;
  };
  if (g.selectedMode == 1 && isBossMode) {
    if (enemySpawnCount == 0) {
      use(RandomOf(g.unlockedSkin), RandomOf(g.unlockedWeapon));
      rp->botRank = GetBotRank();
      // A boss is at least one step above the lowest rank.
      if (rp->botRank == 1) rp->botRank = 2;
      rp->isBoss = true;
      // A player of rank 5 meets a boss with 150 health.
      rp->health = g.playerRank * 10 + 100;
    } else {
      use(pairs[0][0], pairs[0][1]);
      rp->health = kFollowerHealth;
      rp->botRank = GetBotRank();
    }
  } else if (g.selectedMode == 1) {
    // The chance of a stronger enemy grows with the player's rank: at rank 4 the draws 0 to 4
    // pass, at rank 9 the draws 0 to 9.
    if (random.Range(0, 50) < g.playerRank + 1) {
      use(RandomOf(g.unlockedSkin), RandomOf(g.unlockedWeapon));
      rp->health = kEliteHealth;
      rp->botRank = GetBotRank();
    } else {
      const int kind = ArmyKindFor(g.selectedLevel, random);
      const CampaignData* army = campaignData.Get();
      // Without campaign data the enemy keeps the prototype's skin and weapon but still gets the
      // army health and rank below.
      if (army) {
        if (kind == 3) use(army->enemySkin3, army->enemyWeapon3);
        else if (kind == 2) use(army->enemySkin2, army->enemyWeapon2);
        else use(army->enemySkin1, army->enemyWeapon1);
      }
      rp->health = kArmyHealth;
      rp->botRank = 1;
      rp->isArmy = true;
    }
  } else {
    const std::string type = EntryOf(g.questType, g.selectedQuestNo, std::string());
    if (type == "zombie") {
      const int m = random.Range(0, 15);
      // Draws 2 to 4 give a zombie and 1 gives the leader, who alone carries a weapon from the
      // pairs. The rest, 0 included, give a ghoul.
      if (m >= 2 && m <= 4) use(kZombieSkin, 0);
      else if (m == 1) use(kZombieLeaderSkin, pairs[1][1]);
      else use(kGhoulSkin, 0);
    } else if (type == "gang") {
      const int m = random.Range(0, 15);
      // A draw of 3 takes pair 1, a draw of 1 takes pair 0, and draws such as 0 or 9 take pair 2,
      // the gang's usual look.
      const int pair = m >= 2 && m <= 4 ? 1 : m == 1 ? 0 : 2;
      use(pairs[pair][0], pairs[pair][1]);
    } else {
      use(RandomOf(g.unlockedSkin), RandomOf(g.unlockedWeapon));
      rp->botRank = GetBotRank();
      if (startGame) AddSpawnEffect(world(), g, rp->gameObject());
      // Leaves before the army values below, so enemies of other quest types keep the prototype's
      // health and are not marked isArmy.
      return;
    }
    rp->health = kArmyHealth;
    rp->botRank = GetBotRank();
    rp->isArmy = true;
  }
}

}  // namespace rb
