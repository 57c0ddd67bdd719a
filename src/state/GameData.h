#pragma once
// The one long-lived game state: the catalogue of skins, weapons, items, stages and quests (filled
// by the first scene), the user's progress, currencies and settings, the hand-over values between
// the menus and a match, the lists derived from the catalogue, and the shared sounds and effect
// templates. It lives on the object tagged "_GameData" of the first scene and survives every
// scene load; everything else finds it by that tag.
//
// Catalogue entries are named by their index into parallel arrays. A catalogue's size is the
// length of its template array (skin, weapon, item) or state array (stageUnlock, questUnlock);
// every other array of the catalogue holds at least that many entries (checked at creation).
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

namespace rb {

class AdsManager;
class MusicControl;
class PreferencesStore;

class GameData : public Component {
 public:
  static constexpr const char* kTypeName = "GameData";
  /// The tag of the object that carries the game state.
  static constexpr const char* kTag = "_GameData";

  using Sound = AssetRef<AudioClip>;
  using Picture = AssetRef<Sprite>;

  // ---- Operations ----
  /// Start-up: screen multiplier, survival across loads, frame rate, LoadGame, graphics and
  /// audio settings, and a player name for a new user.
  void OnCreate() override;
  /// The catalogue a match cannot do without: a skin, a weapon entry, a stage beside index 0.
  std::optional<DataProblem> CheckData() const override;
  /// Counts scaled play time toward the playtime rewards.
  void OnFrame() override;
  /// Saves when a save already exists (a first-run user who quits leaves nothing behind).
  void OnApplicationQuit();

  /// Engine quality level 1 for normal graphics (graphicSetting 0), else 0.
  void CheckGraphics();
  /// Listener volume 0 when audioMute is set, else 1.
  void CheckAudio();
  /// Refreshes the derived lists, sets the music for selectedMode and loads "Stage<n>" at the end
  /// of the frame. With no stage to choose from (an empty list) it warns and loads nothing.
  void LoadLevel();

  /// Writes every saved value that differs from the store, as one transaction. A save the store
  /// refuses (a file that cannot be written) keeps the previous save and tells the player why.
  void SaveGame();
  /// Reads the saved state over the scene values when a save exists: "hasPlayed" reads 1, or the
  /// store holds saved keys whatever "hasPlayed" says. Values the game cannot use are brought into
  /// range (one warning each) and texts made valid UTF-8.
  void LoadGame();
  /// The day change when `today` (a short date text) differs from `date`: daily reward, day and
  /// week counts, playtime, playtime rewards and today's ten quests. True when the day changed.
  /// Does not save.
  [[nodiscard]] bool CheckDayChange(std::string_view today);
  /// The same with the device's short date text of today.
  [[nodiscard]] bool CheckDayChange();
  /// Draws today's ten quests from unlockedQuests (repeats possible) and marks them open. With no
  /// open quest the slots stay as they were.
  void DrawDailyQuests();

  /// Opens stages, unlocks items, prices skins and weapons and writes their stats texts.
  void UpdateData();
  /// Rank and rank progress from the level.
  void UpdateRank();
  /// Opens quests by level and sets their rewards from their rank.
  void UpdateQuests();
  /// Rebuilds the owned / unlocked / bonus lists and the stage lists.
  void UpdateListings();
  /// Draws the four playtime rewards from the unlocked items.
  void UpdatePlaytimeRewards();

  /// The music player on this object's child 1; null when no child carries one.
  [[nodiscard]] MusicControl* Music() const;

  /// Every array shorter than its catalogue (and every other catalogue fault), one message each;
  /// empty when the catalogue is sound.
  [[nodiscard]] std::vector<std::string> CatalogueProblems() const;

  /// Logs `text` and keeps it for the message canvas, which shows it on its next frame (the
  /// notices about the save: a file moved aside, progress that cannot be saved).
  void PostNotice(std::string text);
  /// Keeps `text` for the message canvas without logging it (a reward's thank-you).
  void ShowNotice(std::string text);
  /// The notices not shown yet, oldest first; taking them empties the queue.
  [[nodiscard]] std::vector<std::string> TakeNotices();

  // ---- Fields, in declaration order ----
  Ref<AdsManager> adsManager;
  Ref<GameObject> msgCanvas;  // the long-lived notice canvas (its MessageCanvas shows NotiNormal)
  bool isIOS = false;
  float screenMultiplier = 0;
  int selectedMode = 0;  // 0 tutorial, 1 campaign, 2 death match, 3 team battle, 4 daily quest
  int selectedStage = 0;
  int selectedLevel = 0;
  int tempStage1 = 0;
  int tempStage2 = 0;
  int tempRunningStage = 0;
  int tempWeapon = -1;
  int tempSkin = -1;
  int tempNo = 0;
  int resetMusic = 0;
  std::string pendingReward;
  int selectedWeapon = 0;
  int selectedSkin = 0;
  std::string playerName;
  int playerLvl = 0;
  float playerLvlProgress = 0;
  int playerRank = 0;
  float playerRankProgress = 0;
  std::vector<int> teamSkin;
  std::vector<int> teamWeapon;
  int selectedQuestIndex = 0;
  int selectedQuestNo = 0;
  std::vector<int> questIndex;
  std::vector<int> questCompleted;
  std::vector<int> playtimeRewardType;
  std::vector<int> playtimeRewardNo;
  std::vector<int> weaponUnlock;
  std::vector<int> weaponAdUnlock;
  std::vector<Ref<GameObject>> weapon;
  std::vector<Picture> weaponSprites;
  std::vector<int> weaponGemCost1;
  std::vector<int> weaponGemCost2;
  std::vector<std::string> weaponText;
  std::vector<int> weaponUnlockLvl;
  std::vector<int> weaponUnlockStage;
  std::vector<int> weaponTab;
  std::vector<int> weaponAndroidOnly;
  std::vector<int> skinUnlock;
  std::vector<int> skinAdUnlock;
  std::vector<Ref<GameObject>> skin;
  std::vector<Picture> skinSprites;
  std::vector<int> skinGemCost1;
  std::vector<int> skinGemCost2;
  std::vector<std::string> skinText;
  std::vector<int> skinUnlockLvl;
  std::vector<int> skinUnlockStage;
  std::vector<int> skinTab;
  std::vector<int> skinAndroidOnly;
  std::vector<int> itemUnlock;
  std::vector<int> itemAmount;
  std::vector<Ref<GameObject>> item;
  std::vector<Picture> itemSprites;
  std::vector<Picture> itemBtnSprites;
  std::vector<int> itemGemCost1;
  std::vector<int> itemGemCost2;
  std::vector<std::string> itemText;
  std::vector<int> itemUnlockLvl;
  std::vector<int> itemUnlockStage;
  std::vector<int> stageUnlock;
  std::vector<Picture> stageSprites;
  std::vector<std::string> stageName;
  std::vector<int> stageLength;
  std::vector<int> stageComplete;
  std::vector<int> questUnlock;
  std::vector<std::string> questType;
  std::vector<std::string> questTitle;
  std::vector<int> questRank;
  std::vector<int> questEnemyCount;
  std::vector<int> questAllyCount;
  std::vector<int> questReward1;
  std::vector<int> questReward2;
  std::vector<int> questUnlockLvl;
  std::vector<std::string> names;
  Sound buttonClick;
  std::vector<Sound> notification;
  std::vector<Sound> jump;
  std::vector<Sound> hurtStrong;
  std::vector<Sound> hurtLight;
  std::vector<Sound> musicBg;
  Ref<GameObject> itemIndicator;
  Ref<GameObject> explosion;
  Ref<GameObject> criticalExplosion;
  Ref<GameObject> dizzy;
  Ref<GameObject> spawnPar;
  Ref<GameObject> healPar;
  Ref<GameObject> bloodSpill;
  Ref<GameObject> bloodSplash;
  Ref<GameObject> trail;
  Ref<GameObject> ragdollPlayer;
  Ref<GameObject> inventoryButton;
  Ref<GameObject> itemButton;
  Ref<GameObject> stageButton;
  Ref<GameObject> healthItem;
  Ref<GameObject> levelButton;
  Picture transBlue;
  Picture transRed;
  int cameraMode = 0;
  int gemCount = 0;
  int goldCount = 0;
  int hasPlayed = 0;
  std::string date;
  int rewardDay = 0;
  int dayCount = 0;
  int weekCount = 0;
  int startupCount = 0;
  int feedbackSent = 0;
  int autoAddAllySent = 0;
  int autoAttackerSent = 0;
  int aboutSent = 0;
  int audioMute = 0;
  int musicMute = 0;
  int joystickSetting = 0;
  int cameraSetting = 0;
  int graphicSetting = 0;
  int bestRecord1 = 0;
  int bestRecord2 = 0;
  int autoAddAlly = 0;
  int autoAttacker = 0;
  int bloodSetting = 0;
  int dismemberSetting = 0;
  int autoGrabSetting = 0;
  int dailyRewardClaimed = 0;
  float playtimeTime = 0;
  int nextPlaytimeRewardTime = 600;
  int playtimeRewardClaimed = 0;
  float appFrameRate = 60;
  std::string language;
  int skinStoreSortType = 0;
  int weaponStoreSortType = 0;
  std::vector<int> ownedSkin;
  std::vector<int> ownedWeapon;
  std::vector<int> unlockedSkin;
  std::vector<int> unlockedWeapon;
  std::vector<int> notOwnedBonusSkin;
  std::vector<int> notOwnedBonusWeapon;
  std::vector<int> unlockedItem;
  std::vector<int> unlockedPVPStage;
  std::vector<int> unlockedStage;
  std::vector<int> unlockedQuests;
  std::vector<int> stageNotification;
  std::vector<int> itemNotification;
  std::vector<int> weaponNotification;
  std::vector<int> skinNotification;

  static void Reflect(Fields<GameData>& f);

 private:
  // The first-run advert counts belong to a profile that had no save when this launch began. The
  // first launch's demo match saves before the menu first prices the store, so "hasPlayed" alone
  // would never let them apply; they apply once, at the first pricing of such a launch.
  bool savedBeforeLaunch_ = false;
  bool firstRunCountsApplied_ = false;

  PreferencesStore* Store() const;
  /// Tells the player when the store opened in trouble: a file moved aside, progress not saved.
  void NoticeStoreHealth();
  /// Brings loaded values the game cannot use into range, one warning per key.
  void RepairLoadedValues();
  /// Logs every catalogue fault and pads short arrays so that no index can run past them.
  void RepairCatalogue();
  /// Fills short catalogue arrays up with empty entries, so that no index runs past them.
  void FitArrays();
  /// True when stage `s` is a stage of the arrays and all its levels are complete.
  bool IsStageComplete(int s) const;
  /// Whether a stage-bound or level-bound entry is open at the user's level (`ahead` levels early).
  bool IsEntryOpen(int unlockStage, int unlockLevel, int ahead) const;

  std::vector<std::string> notices_;
};

}  // namespace rb
