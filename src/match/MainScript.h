#pragma once
// The match director of a stage scene: the record of the match that fighters, cameras and screens
// read and write, and the six wait objects their routines share. Its set-up and the game modes
// come with the match behaviour; until then a scene sets `startGame` itself.
#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

namespace rb {

class GameCanvas;
class GameData;
class RagdollPlayer;
class SceneCamera;

class MainScript : public Component {
 public:
  static constexpr const char* kTypeName = "MainScript";
  /// Tag of the scene object that carries the director.
  static constexpr const char* kTag = "_MainScript";

  Ref<GameData> gameData;
  Ref<GameCanvas> gameCanvas;
  Ref<GameObject> rankSystem;    ///< the live scoreboard's object (typed when the scoreboard exists)
  Ref<GameObject> rankCanvas;    ///< the ranking screen's object
  Ref<GameObject> indicatorCanvas;
  Ref<GameObject> campaignData;  ///< the object with the stage's army-enemy settings
  std::string currentMode;      ///< "normal", "battle" or "team"
  Ref<RagdollPlayer> mainRP;
  int mainPlayerRank = 0;
  std::vector<Ref<RagdollPlayer>> playersAlive;
  std::vector<Ref<GameObject>> spawners;  ///< the spawn points' objects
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

  /// Finds the game state by its tag (when the scene did not give it).
  void OnCreate() override;
  static void Reflect(Fields<MainScript>& f);
};

}  // namespace rb
