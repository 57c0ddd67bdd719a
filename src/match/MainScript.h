#pragma once
// The match director of a stage scene: the record of the match that fighters, cameras and screens
// read and write, the six wait objects their routines share, the spawning of fighters, the game
// modes and the per-frame match loop.
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace rb {

class CampaignData;
class GameCanvas;
class GameData;
class RagdollPlayer;
class RankingSystem;
class SceneCamera;
class Spawner;

class MainScript : public Component {
 public:
  static constexpr const char* kTypeName = "MainScript";
  /// Tag of the scene object that carries the director.
  static constexpr const char* kTag = "_MainScript";

  Ref<GameData> gameData;
  Ref<GameCanvas> gameCanvas;
  Ref<RankingSystem> rankSystem;
  Ref<GameObject> rankCanvas;    ///< the ranking screen's object
  Ref<GameObject> indicatorCanvas;
  Ref<CampaignData> campaignData;  ///< the stage's army-enemy settings, beside the director
  std::string currentMode;      ///< "normal", "battle" or "team"
  Ref<RagdollPlayer> mainRP;
  int mainPlayerRank = 0;
  std::vector<Ref<RagdollPlayer>> playersAlive;
  std::vector<Ref<Spawner>> spawners;
  bool startGame = false;
  bool endGame = false;
  bool win = false;
  bool stopRankData = false;
  Ref<GameObject> camTarget;
  Ref<SceneCamera> mainCamera;
  Ref<SceneCamera> camera1;
  Ref<SceneCamera> camera2;
  int combatCombo = 0;
  int killsCombo = 0;
  float combatComboCounter = 0.0f;
  float killsComboCounter = 0.0f;
  float timerMinute = 0.0f;
  float timerSecond = 0.0f;
  float notiTimer = 0.0f;
  int playerScore = 0;
  int playerDeathCount = 0;
  bool haveRevived = false;
  int stageLength = 0;
  bool isBossMode = false;
  int enemiesCount = 0;
  int allyCount = 0;
  int enemySpawnCount = 0;
  int enemyDeathCount = 0;
  // Shared waits: every routine of the match awaits these instead of making its own.
  EndOfFrame delay1Frame;
  WaitSeconds delay3Sec{3.0f};
  WaitSeconds delay1Sec{1.0f};
  WaitSeconds delayHalfSec{0.5f};
  WaitSeconds delayQuarterSec{0.25f};
  WaitSeconds delayMinSec{0.1f};
  bool stopMode = false;
  bool tempTarget = false;
  Vec3 shaking{0.0f};
  bool isShaking = false;
  int freeAlly = 0;
  float freeAllyCounter = 0.0f;
  bool loadDemo = false;
  std::string questStarsTxt;

  // ---- Spawning ----
  Spawner* FindSpawner();
  void SpawnPlayer();
  void SpawnAlly(int health);
  /// The ally an advert pays for: SpawnAlly at half health.
  void SpawnAdvertAlly() { SpawnAlly(kAdvertAllyHealth); }
  static constexpr int kAdvertAllyHealth = 50;
  int GetBotRank();
  void AddAlly();
  Routine AutoAddAlly();
  void ForceAutoAddAlly();
  Routine AutoSpawnEnemy();

  // ---- Modes ----
  Routine StartCounter();
  Routine TutorialMode();
  Routine Mode1();
  Routine Mode2();
  Routine Mode3();
  Routine Mode4();
  Routine EndGame();
  void StopMode();
  void MainMenu();
  void ReloadScene();
  void BattleDemo();

  // ---- Calls from fighters, pick-ups, screens and buttons ----
  /// The dead fighter `rpp` comes back as a new copy at a spawn point.
  void RespawnPlayer(RagdollPlayer& rpp);
  void Revive();
  void Heal15(RagdollPlayer& rpp);
  /// Shows `txt` (may hold colour tags) on the notification line for 3 s.
  void Notification(const std::string& txt);
  Routine ShakeCamera();
  /// Picks a living fighter for the cameras to watch while the user is dead.
  void TempTarget();
  void CheckAllyButton();
  void ToggleCamera();
  void OpenInventory();
  bool IsPointerOverUIObject() const;
  void Jump();
  void Weapon();
  void Pick();

  /// Finds the game state by its tag (when the scene did not give it) and sets the match up.
  void OnCreate() override;
  /// The match loop: camera key, spectating, the user's buttons, clock, streaks, notification
  /// panel and the end test.
  void OnFrame() override;
  /// The set-up of a match (buttons, the user's fighter, labels, camera, the mode's routine and
  /// the start counter). Runs at creation; a scene without spawn points (a test arena that uses
  /// the director as a plain record) is not set up.
  void SetUp();
  /// True once SetUp ran: the match loop acts only then.
  bool IsSetUp() const { return isSetUp_; }
  /// Game time at which the end sequence began; negative while it has not.
  double EndSequenceStart() const { return endSequenceStart_; }
  static void Reflect(Fields<MainScript>& f);

 private:
  /// A copy of the fighter template at a spawn point, its object named with `suffix`; null
  /// without a template.
  RagdollPlayer* CopyFighter(const std::string& suffix);
  /// One enemy of the enemy spawner; `pairs` are the skin-weapon pairs drawn when it started.
  void SpawnEnemy(const int (&pairs)[3][2]);
  void BindButtons();
  void PrepareModeLabels();
  /// The first launch of the program: the main menu has not run yet.
  bool IsFirstLaunch() const;
  int SelectedMode() const;
  /// Shows a result screen in place of the display.
  void ShowScreen(const Ref<GameObject>& screen);
  void LoopUserButtons(float dt);
  void LoopClock(float dt);
  void LoopStreaks(float dt);

  /// True while the advertising service has a rewarded advert ready.
  bool AdvertReady() const;
  bool isSetUp_ = false;
  bool advertReady_ = false;  ///< the advert poll's last answer the ally button was shown for
  double endSequenceStart_ = -1.0;
};

}  // namespace rb
