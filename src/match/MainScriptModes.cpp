// The five match scripts, the start counter, the end sequence, stopped time and the ways out of a
// match.
#include "fighter/RagdollPlayer.h"
#include "match/DirectorHelpers.h"
#include "match/MainScript.h"
#include "match/MatchRules.h"
#include "match/RankingSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/system/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "ui/match/GameCanvas.h"
#include "ui/match/LabelAnimation.h"

namespace rb {

using director::EntryOf;
using director::RandomOf;
using director::SetLabel;
using director::SetShown;

namespace {
constexpr float kReadySeconds = 2.0f;
constexpr float kGoRealSeconds = 1.0f;
constexpr float kAutoAttackerHintSeconds = 15.0f;
constexpr float kEndScreenDelay = 3.0f;
constexpr float kDemoScreenSeconds = 7.0f;
constexpr int kBots = 9;
constexpr int kTeamAllies = 4;
constexpr int kDemoStage = 3;
const Color kStopTimeTint{1.0f, 0.0f, 1.0f, 1.0f};
const Color kRunningTint{1.0f, 1.0f, 1.0f, 1.0f};

/// Shows `text` on the start counter with its animation.
void ShowCounter(Text* label, std::string_view text) {
  if (!label) return;
  label->SetText(text);
  ReplayLabelAnimation(label);
}
}  // namespace

// Opens the match by setting startGame, which the clock, the end test, stopped time and the
// control buttons wait for. Modes 0 and 1 open after one frame; the others show READY for 2 s
// first.
Routine MainScript::StartCounter() {
  Text* label = gameCanvas ? gameCanvas->startCounterTxt.Get() : nullptr;
  SetLabel(label, "");
  const int mode = SelectedMode();
  if (mode == 0 || mode == 1) {
    co_await delay1Frame;
    startGame = true;
    co_return;
  }
  ShowCounter(label, "READY?");
  co_await WaitSeconds{kReadySeconds};
  ShowCounter(label, "GO");
  startGame = true;
  // Real time, because the match is already open and the user may stop time: a wait in game time
  // would then keep GO on the screen. The label is fetched again afterwards, as it may have gone
  // meanwhile.
  co_await WaitRealSeconds{kGoRealSeconds};
  label = gameCanvas ? gameCanvas->startCounterTxt.Get() : nullptr;
  SetLabel(label, "");
}

Routine MainScript::TutorialMode() {
  currentMode = "normal";
  co_await delayMinSec;
  if (RagdollPlayer* dummy = CopyFighter("0")) {
    dummy->skinNo = 1;
    dummy->weaponNo = 0;
    dummy->health = 100;
    dummy->botRank = 0;
    dummy->isArmy = true;
    dummy->team = 3;
    dummy->usernumber = 2;
    dummy->username = RandomOf(gameData->names);
    playersAlive.emplace_back(dummy);
    enemiesCount += 1;
  }
  if (!gameData || gameData->autoAttackerSent == 1) co_return;
  co_await WaitSeconds{kAutoAttackerHintSeconds};
  // Written after the wait, so a tutorial left within the 15 s does not use up the hint.
  gameData->autoAttackerSent = 1;
  if (gameCanvas) SetShown(gameCanvas->autoAttackerPanel, true);
}

Routine MainScript::Mode1() {
  currentMode = "normal";
  if (gameCanvas) SetLabel(gameCanvas->infoTxt.Get(), "Defeat all enemies");
  // The first campaign match holds the enemies back and shows the auto-ally panel after 3 s; the
  // flag keeps the panel from coming up again. Later matches refresh the ally button instead,
  // start automatic allies if that setting is on, and let enemies begin after 0.1 s.
  if (gameData->autoAddAllySent == 0) {
    co_await delay3Sec;
    gameData->autoAddAllySent = 1;
    if (gameCanvas) SetShown(gameCanvas->autoAllyPanel, true);
  } else {
    CheckAllyButton();
    if (gameData->autoAddAlly == 1) StartRoutine(AutoAddAlly());
  }
  co_await delayMinSec;
  StartRoutine(AutoSpawnEnemy());
}

// Nine bots join one at a time, 0.1 s apart, so they are normally all in after about a second,
// within the 2 s of READY. A first launch plays this mode as a demo with its own choice of skins,
// weapons and bot ranks.
Routine MainScript::Mode2() {
  currentMode = "battle";
  GameData& g = *gameData.Get();
  const bool demo = IsFirstLaunch();
  if (gameCanvas)
    SetLabel(gameCanvas->infoTxt.Get(), demo ? "*THIS IS DEMO ONLY*" : ScoreLine(playerScore, g.playerRank, g.playerLvl));
  std::vector<int> demoSkins;
  std::vector<int> demoWeapons;
  if (demo) {
    // The demo draws from the full lists, not the unlocked ones. On iOS an entry flagged 1 as
    // Android-only is left out; elsewhere each index goes in.
    for (int i = 0; i < static_cast<int>(g.skin.size()); ++i)
      if (!g.isIOS || EntryOf(g.skinAndroidOnly, i, 0) != 1) demoSkins.push_back(i);
    for (int i = 0; i < static_cast<int>(g.weapon.size()); ++i)
      if (!g.isIOS || EntryOf(g.weaponAndroidOnly, i, 0) != 1) demoWeapons.push_back(i);
  }
  for (int k = 0; k < kBots; ++k) {
    co_await delayMinSec;
    RagdollPlayer* bot = CopyFighter("");
    if (!bot) continue;
    playersAlive.emplace_back(bot);
    if (rankSystem) rankSystem->playersList.emplace_back(bot);
    if (demo) {
      bot->skinNo = RandomOf(demoSkins);
      bot->weaponNo = RandomOf(demoWeapons);
      // The upper bound is excluded, as in FindSpawner's index draw, so the rank is 3 or 4.
      bot->botRank = GlobalRandom().Range(3, 5);
    } else {
      bot->skinNo = RandomOf(g.unlockedSkin);
      bot->weaponNo = RandomOf(g.unlockedWeapon);
      bot->botRank = GetBotRank();
    }
    // Each bot has a team to itself: k runs from 0 to 8, so the teams are 3 to 11 and the user
    // numbers 2 to 10.
    bot->team = k + 3;
    bot->username = RandomOf(g.names);
    bot->usernumber = k + 2;
    enemiesCount += 1;
  }
}

Routine MainScript::Mode3() {
  currentMode = "team";
  GameData& g = *gameData.Get();
  if (gameCanvas) SetLabel(gameCanvas->infoTxt.Get(), ScoreLine(playerScore, g.playerRank, g.playerLvl));
  Random& random = GlobalRandom();
  // Decides how alike team 1 looks: 0 shares the skin, 1 the weapon, 2 both. Draws 3 and 4 both
  // reach the default case, so two matches in five on average have fully mixed opponents.
  const int style = random.Range(0, 5);
  const int sharedSkin = RandomOf(g.unlockedSkin);
  const int sharedWeapon = RandomOf(g.unlockedWeapon);
  for (int k = 0; k < kBots; ++k) {
    co_await delayMinSec;
    RagdollPlayer* bot = CopyFighter(std::to_string(k));
    if (!bot) continue;
    playersAlive.emplace_back(bot);
    if (rankSystem) rankSystem->playersList.emplace_back(bot);
    if (k < kTeamAllies) {
      bot->team = 0;
      bot->botRank = GetBotRank();
      const int skin = EntryOf(g.teamSkin, k, -1);
      const int weapon = EntryOf(g.teamWeapon, k, -1);
      // -1 marks a place with no choice made, filled at random from what is owned. Skin and weapon
      // are decided separately, so a chosen skin may come with a random weapon.
      bot->skinNo = skin == -1 ? RandomOf(g.ownedSkin) : skin;
      bot->weaponNo = weapon == -1 ? RandomOf(g.ownedWeapon) : weapon;
    } else {
      bot->team = 1;
      bot->botRank = GetBotRank();
      switch (style) {
        case 0:
          bot->skinNo = sharedSkin;
          bot->weaponNo = RandomOf(g.unlockedWeapon);
          break;
        case 1:
          bot->skinNo = RandomOf(g.unlockedSkin);
          bot->weaponNo = sharedWeapon;
          break;
        case 2:
          bot->skinNo = sharedSkin;
          bot->weaponNo = sharedWeapon;
          break;
        default:
          bot->skinNo = RandomOf(g.unlockedSkin);
          bot->weaponNo = RandomOf(g.unlockedWeapon);
          break;
      }
    }
    bot->username = RandomOf(g.names);
    bot->usernumber = k + 2;
    enemiesCount += 1;
  }
}

Routine MainScript::Mode4() {
  currentMode = "normal";
  const GameData& g = *gameData.Get();
  const int q = g.selectedQuestNo;
  questStarsTxt = QuestStars(EntryOf(g.questRank, q, 0));
  if (gameCanvas) SetLabel(gameCanvas->infoTxt.Get(), EntryOf(g.questTitle, q, std::string()) + "\n" + questStarsTxt);
  co_await delayMinSec;
  StartRoutine(AutoSpawnEnemy());
}

void MainScript::ShowScreen(const Ref<GameObject>& screen) {
  GameCanvas* canvas = gameCanvas.Get();
  // Both are checked before anything is hidden, so a missing screen leaves the display up instead
  // of an empty view.
  if (!canvas || !screen) return;
  SetShown(canvas->mainCanvas, false);
  SetShown(screen, true);
}

Routine MainScript::EndGame() {
  // Set before the first wait: the match loop tests this flag each frame and would otherwise start
  // more end sequences during the 3 s delay. A revive in mode 1 clears it through RespawnPlayer,
  // so the same match can end a second time.
  endGame = true;
  endSequenceStart_ = engine().time().GameTime();
  GameCanvas* canvas = gameCanvas.Get();
  if (IsFirstLaunch()) {
    co_await WaitSeconds{kEndScreenDelay};
    if (canvas) {
      SetShown(canvas->respawnCanvas, false);
      SetShown(canvas->demoCanvas, true);
    }
    co_await WaitSeconds{kDemoScreenSeconds};
    MainMenu();
    co_return;
  }
  const RagdollPlayer* user = mainRP.Get();
  // Judged before the delay, so a user who falls in the 3 s after the last enemy still wins.
  // Having no fighter counts as a loss.
  win = user && !user->isDead;
  const int mode = SelectedMode();
  if (mode == 1 || mode == 4) {
    co_await WaitSeconds{kEndScreenDelay};
    canvas = gameCanvas.Get();
    if (!canvas) co_return;
    // One revive a level, offered by the death screen; after it a defeat is final.
    ShowScreen(!win && mode == 1 && !haveRevived ? canvas->deathCanvas : canvas->endCanvas);
  } else if ((mode == 2 || mode == 3) && canvas) {
    ShowScreen(canvas->rankCanvas);
  }
}

void MainScript::StopMode() {
  if (!startGame) return;
  Time& time = engine().time();
  ImageGraphic* image = nullptr;
  if (gameCanvas && gameCanvas->stopTimeBtn) image = gameCanvas->stopTimeBtn->gameObject().GetComponent<ImageGraphic>();
  // Decided by the engine's scale, not by stopMode: any value but 1 counts as stopped and goes
  // back to 1, and 1 goes to 0.
  if (time.TimeScale() != 1.0f) {
    time.SetTimeScale(1.0f);
    if (image) image->color = kRunningTint;
    stopMode = false;
  } else {
    time.SetTimeScale(0.0f);
    if (image) image->color = kStopTimeTint;
    stopMode = true;
  }
}

void MainScript::MainMenu() {
  if (GameData* g = gameData.Get()) {
    g->tempSkin = -1;
    g->tempWeapon = -1;
  }
  // The time scale belongs to the engine and not to the scene, so stopped time is released here;
  // otherwise the menu would load with the scale still at 0.
  if (stopMode) StopMode();
  world().RequestSceneLoad("MainMenu");
}

void MainScript::ReloadScene() { world().RequestSceneLoad(world().CurrentSceneName()); }

void MainScript::BattleDemo() {
  loadDemo = true;
  if (GameData* g = gameData.Get()) {
    g->selectedMode = 2;
    g->selectedStage = kDemoStage;
    g->LoadLevel();
  }
}

}  // namespace rb
