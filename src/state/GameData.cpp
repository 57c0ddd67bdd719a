/*
 * Starts up the game's long-lived state, binds its members to names and turns the menus' choice of
 * mode and stage into a scene load. OnCreate works in a fixed order: catalogue repair first, then
 * the saved values, then the graphics and audio settings that depend on them. LoadLevel refreshes
 * the derived lists, steers the music player that Music finds and requests the scene. Engine
 * services are looked up when needed and may be absent; the step is then skipped or works with a
 * default. Notices wait in notices_ until TakeNotices empties it.
 */
#include "state/GameData.h"

#include <utility>

#include "ads/AdsManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/RenderWorld.h"
#include "platform/system/AppServices.h"
#include "platform/system/Random.h"
#include "state/I18n.h"
#include "state/MusicControl.h"

namespace rb {

namespace {

constexpr std::string_view kLogTag = "state";
// Canvases scale to this reference width, so their height follows the screen's shape.
constexpr float kCanvasWidth = 1920.0f;
// Stands in when there is no RenderWorld to ask; it makes screenMultiplier come out as 0.
constexpr float kDefaultCanvasHeight = 1080.0f;

// A uniformly random entry, or nothing for an empty list.
const int* RandomEntry(const std::vector<int>& list) {
  // The empty list has to be caught here, since Range(0, 0) holds no index to draw.
  if (list.empty()) return nullptr;
  // The upper bound must be exclusive, unlike that of RangeInclusive: a list of 3 draws index 0, 1
  // or 2. The pointer refers into the list itself, so it is good only until the list is rebuilt.
  return &list[static_cast<size_t>(GlobalRandom().Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// Reports the first problem found and stops there, so a catalogue with several gaps shows them one
// at a time. nullopt means that a match can be set up.
std::optional<Component::DataProblem> GameData::CheckData() const {
  // Without a skin no fighter gets a body (none stands up, nothing is hit); without a weapon entry
  // not even bare fists ("None") exist; stage index 0 is the random arena, not a stage. Subtler
  // faults (short arrays, missing templates) are repaired at creation (RepairCatalogue).
  if (skin.empty()) return DataProblem{"skin", "the skin catalogue is empty: fighters need at least one skin"};
  if (weapon.empty()) return DataProblem{"weapon", "the weapon catalogue is empty: \"None\" (bare fists) at least"};
  if (stageUnlock.size() < 2) return DataProblem{"stageUnlock", "needs index 0 (the random arena) and a stage"};
  return std::nullopt;
}

// The player is found by its place in the hierarchy, not by a tag, so reordering this object's
// children breaks the lookup. The first MusicControl on the child wins, and callers must handle
// null.
MusicControl* GameData::Music() const {
  const GameObject* child = gameObject().Child(1);
  if (!child) return nullptr;
  for (const auto& c : child->Components()) {
    if (auto* music = dynamic_cast<MusicControl*>(c.get())) return music;
  }
  return nullptr;
}

// Each string is the name under which a member is reached from outside the class, so renaming a
// member does not require changing its string. A new field has to be added here as well to be
// reachable by name. The private members, such as notices_ and the first-run flags, are left out.
void GameData::Reflect(Fields<GameData>& f) {
  f("adsManager", &GameData::adsManager);
  f("msgCanvas", &GameData::msgCanvas);
  f("isIOS", &GameData::isIOS);
  f("screenMultiplier", &GameData::screenMultiplier);
  f("selectedMode", &GameData::selectedMode);
  f("selectedStage", &GameData::selectedStage);
  f("selectedLevel", &GameData::selectedLevel);
  f("tempStage1", &GameData::tempStage1);
  f("tempStage2", &GameData::tempStage2);
  f("tempRunningStage", &GameData::tempRunningStage);
  f("tempWeapon", &GameData::tempWeapon);
  f("tempSkin", &GameData::tempSkin);
  f("tempNo", &GameData::tempNo);
  // A one-shot flag: LoadLevel clears it when it starts mode 1 or 4, and modes 0, 2 and 3 leave it
  // set.
  f("resetMusic", &GameData::resetMusic);
  f("pendingReward", &GameData::pendingReward);
  f("selectedWeapon", &GameData::selectedWeapon);
  f("selectedSkin", &GameData::selectedSkin);
  f("playerName", &GameData::playerName);
  f("playerLvl", &GameData::playerLvl);
  f("playerLvlProgress", &GameData::playerLvlProgress);
  // Derived from playerLvl by UpdateRank: level 47 gives rank 4 with progress 7, and level 100
  // gives rank 10 with progress 100.
  f("playerRank", &GameData::playerRank);
  f("playerRankProgress", &GameData::playerRankProgress);
  f("teamSkin", &GameData::teamSkin);
  f("teamWeapon", &GameData::teamWeapon);
  f("selectedQuestIndex", &GameData::selectedQuestIndex);
  f("selectedQuestNo", &GameData::selectedQuestNo);
  // A slot holds an index into the quest arrays, or -1 while it has not been drawn.
  f("questIndex", &GameData::questIndex);
  f("questCompleted", &GameData::questCompleted);
  f("playtimeRewardType", &GameData::playtimeRewardType);
  f("playtimeRewardNo", &GameData::playtimeRewardNo);
  f("weaponUnlock", &GameData::weaponUnlock);
  f("weaponAdUnlock", &GameData::weaponAdUnlock);
  f("weapon", &GameData::weapon);
  f("weaponSprites", &GameData::weaponSprites);
  f("weaponGemCost1", &GameData::weaponGemCost1);
  f("weaponGemCost2", &GameData::weaponGemCost2);
  f("weaponText", &GameData::weaponText);
  f("weaponUnlockLvl", &GameData::weaponUnlockLvl);
  f("weaponUnlockStage", &GameData::weaponUnlockStage);
  f("weaponTab", &GameData::weaponTab);
  // An entry with 1 here is skipped by UpdateListings when isIOS is set, so it appears in none of
  // the weapon lists.
  f("weaponAndroidOnly", &GameData::weaponAndroidOnly);
  f("skinUnlock", &GameData::skinUnlock);
  f("skinAdUnlock", &GameData::skinAdUnlock);
  f("skin", &GameData::skin);
  f("skinSprites", &GameData::skinSprites);
  f("skinGemCost1", &GameData::skinGemCost1);
  f("skinGemCost2", &GameData::skinGemCost2);
  f("skinText", &GameData::skinText);
  f("skinUnlockLvl", &GameData::skinUnlockLvl);
  f("skinUnlockStage", &GameData::skinUnlockStage);
  f("skinTab", &GameData::skinTab);
  f("skinAndroidOnly", &GameData::skinAndroidOnly);
  f("itemUnlock", &GameData::itemUnlock);
  f("itemAmount", &GameData::itemAmount);
  f("item", &GameData::item);
  f("itemSprites", &GameData::itemSprites);
  f("itemBtnSprites", &GameData::itemBtnSprites);
  f("itemGemCost1", &GameData::itemGemCost1);
  f("itemGemCost2", &GameData::itemGemCost2);
  f("itemText", &GameData::itemText);
  f("itemUnlockLvl", &GameData::itemUnlockLvl);
  f("itemUnlockStage", &GameData::itemUnlockStage);
  f("stageUnlock", &GameData::stageUnlock);
  f("stageSprites", &GameData::stageSprites);
  f("stageName", &GameData::stageName);
  f("stageLength", &GameData::stageLength);
  f("stageComplete", &GameData::stageComplete);
  f("questUnlock", &GameData::questUnlock);
  f("questType", &GameData::questType);
  f("questTitle", &GameData::questTitle);
  f("questRank", &GameData::questRank);
  f("questEnemyCount", &GameData::questEnemyCount);
  f("questAllyCount", &GameData::questAllyCount);
  // UpdateQuests overwrites this for gang, zombie and battle quests of rank 1 to 5, so a value set
  // in the scene does not last there: a gang quest of rank 3 becomes 250. Duels get questReward2
  // set to their rank instead.
  f("questReward1", &GameData::questReward1);
  f("questReward2", &GameData::questReward2);
  f("questUnlockLvl", &GameData::questUnlockLvl);
  f("names", &GameData::names);
  f("buttonClick", &GameData::buttonClick);
  f("notification", &GameData::notification);
  f("jump", &GameData::jump);
  f("hurtStrong", &GameData::hurtStrong);
  f("hurtLight", &GameData::hurtLight);
  f("musicBg", &GameData::musicBg);
  f("itemIndicator", &GameData::itemIndicator);
  f("explosion", &GameData::explosion);
  f("criticalExplosion", &GameData::criticalExplosion);
  f("dizzy", &GameData::dizzy);
  f("spawnPar", &GameData::spawnPar);
  f("healPar", &GameData::healPar);
  f("bloodSpill", &GameData::bloodSpill);
  f("bloodSplash", &GameData::bloodSplash);
  f("trail", &GameData::trail);
  f("ragdollPlayer", &GameData::ragdollPlayer);
  f("inventoryButton", &GameData::inventoryButton);
  f("itemButton", &GameData::itemButton);
  f("stageButton", &GameData::stageButton);
  f("healthItem", &GameData::healthItem);
  f("levelButton", &GameData::levelButton);
  f("transBlue", &GameData::transBlue);
  f("transRed", &GameData::transRed);
  f("cameraMode", &GameData::cameraMode);
  f("gemCount", &GameData::gemCount);
  f("goldCount", &GameData::goldCount);
  f("hasPlayed", &GameData::hasPlayed);
  f("date", &GameData::date);
  f("rewardDay", &GameData::rewardDay);
  f("dayCount", &GameData::dayCount);
  f("weekCount", &GameData::weekCount);
  f("startupCount", &GameData::startupCount);
  f("feedbackSent", &GameData::feedbackSent);
  f("autoAddAllySent", &GameData::autoAddAllySent);
  f("autoAttackerSent", &GameData::autoAttackerSent);
  f("aboutSent", &GameData::aboutSent);
  f("audioMute", &GameData::audioMute);
  f("musicMute", &GameData::musicMute);
  f("joystickSetting", &GameData::joystickSetting);
  f("cameraSetting", &GameData::cameraSetting);
  f("graphicSetting", &GameData::graphicSetting);
  f("bestRecord1", &GameData::bestRecord1);
  f("bestRecord2", &GameData::bestRecord2);
  f("autoAddAlly", &GameData::autoAddAlly);
  f("autoAttacker", &GameData::autoAttacker);
  f("bloodSetting", &GameData::bloodSetting);
  f("dismemberSetting", &GameData::dismemberSetting);
  f("autoGrabSetting", &GameData::autoGrabSetting);
  f("dailyRewardClaimed", &GameData::dailyRewardClaimed);
  f("playtimeTime", &GameData::playtimeTime);
  f("nextPlaytimeRewardTime", &GameData::nextPlaytimeRewardTime);
  f("playtimeRewardClaimed", &GameData::playtimeRewardClaimed);
  f("appFrameRate", &GameData::appFrameRate);
  f("language", &GameData::language);
  f("skinStoreSortType", &GameData::skinStoreSortType);
  f("weaponStoreSortType", &GameData::weaponStoreSortType);
  // From here to unlockedQuests the lists are derived. UpdateListings and UpdateQuests clear and
  // refill them, so a value bound by name lasts only until the next rebuild.
  f("ownedSkin", &GameData::ownedSkin);
  f("ownedWeapon", &GameData::ownedWeapon);
  f("unlockedSkin", &GameData::unlockedSkin);
  f("unlockedWeapon", &GameData::unlockedWeapon);
  f("notOwnedBonusSkin", &GameData::notOwnedBonusSkin);
  f("notOwnedBonusWeapon", &GameData::notOwnedBonusWeapon);
  f("unlockedItem", &GameData::unlockedItem);
  f("unlockedPVPStage", &GameData::unlockedPVPStage);
  f("unlockedStage", &GameData::unlockedStage);
  f("unlockedQuests", &GameData::unlockedQuests);
  f("stageNotification", &GameData::stageNotification);
  f("itemNotification", &GameData::itemNotification);
  f("weaponNotification", &GameData::weaponNotification);
  f("skinNotification", &GameData::skinNotification);
  // Operations callable by name. CheckDayChange is not among them, nor are the notice methods, so
  // those are reached from C++ only.
  f.Op("SaveGame", &GameData::SaveGame);
  f.Op("LoadGame", &GameData::LoadGame);
  f.Op("UpdateData", &GameData::UpdateData);
  f.Op("UpdateRank", &GameData::UpdateRank);
  f.Op("UpdateQuests", &GameData::UpdateQuests);
  f.Op("UpdateListings", &GameData::UpdateListings);
  f.Op("UpdatePlaytimeRewards", &GameData::UpdatePlaytimeRewards);
  f.Op("DrawDailyQuests", &GameData::DrawDailyQuests);
  f.Op("LoadLevel", &GameData::LoadLevel);
  f.Op("CheckGraphics", &GameData::CheckGraphics);
  f.Op("CheckAudio", &GameData::CheckAudio);
  f.Op("OnApplicationQuit", &GameData::OnApplicationQuit);
}

void GameData::OnCreate() {
  AppServices* app = engine().Service<AppServices>();
  // The reader captures the folder by value and builds its own AppServices for each read, so it
  // does not hold on to `app`. It is installed before LoadLanguage, which needs it to find the
  // table.
  if (app) {
    // The translation table reads the same resources folder as the rest of the game.
    I18n::SetResourceReader([dir = app->AssetsDir()](std::string_view path) {
      AppServices reader;
      reader.SetAssetsDir(dir);
      return reader.TextResource(path);
    });
    I18n::LoadLanguage();
  }

  float canvasHeight = kDefaultCanvasHeight;
  if (const RenderWorld* render = engine().Service<RenderWorld>()) {
    const glm::ivec2 screen = render->ScreenSize();
    canvasHeight = kCanvasWidth * static_cast<float>(screen.y) / static_cast<float>(screen.x);
  }
  // Zero on a 16:9 screen, positive on wider ones and negative on taller ones. At 2400 x 1080 the
  // canvas is 1920 * 1080 / 2400 = 864 high, which gives (1080 - 864) / 200 = 1.08.
  screenMultiplier = (1080.0f - canvasHeight) / 200.0f;

  // Without this the object would go with the first scene, and the state with it.
  world().KeepAcrossLoads(gameObject());

  if (app) {
    app->SetScreenSleep(false);
    app->SetTargetFrameRate(app->DisplayRefreshRate());
    // The rate is read back from the service rather than taken from the display, so the field
    // holds the rate the service reports as its target. Without the service the field keeps its
    // earlier value.
    appFrameRate = static_cast<float>(app->TargetFrameRate());
  }

  // The arrays must have their full length before LoadGame and its range repairs work on them by
  // index. CheckGraphics and CheckAudio come after the load because they apply graphicSetting and
  // audioMute, which a save may replace.
  RepairCatalogue();
  LoadGame();
  NoticeStoreHealth();
  CheckGraphics();
  CheckAudio();

  // Done after the load so that a saved name is kept. A new user gets a name from "Player1" to
  // "Player9998".
  if (playerName.empty()) playerName = "Player" + std::to_string(GlobalRandom().RangeInclusive(1, 9998));
}

void GameData::OnFrame() { playtimeTime += engine().time().DeltaTime(); }

void GameData::OnApplicationQuit() {
  const PreferencesStore* store = Store();
  // Either sign of a save is enough: the flag in memory or the one in the store. Without a store
  // there is nowhere to write, so nothing happens.
  if (store && (hasPlayed == 1 || store->GetInt("hasPlayed") == 1)) SaveGame();
}

void GameData::CheckGraphics() {
  // The numbers run opposite ways: setting 0 selects level 1, and every other setting selects
  // level 0. The field is not watched, so call this again after changing it.
  if (RenderWorld* render = engine().Service<RenderWorld>()) render->SetQualityLevel(graphicSetting == 0 ? 1 : 0);
}

void GameData::CheckAudio() {
  if (AudioEngine* audio = AudioEngine::Of(engine())) audio->SetListenerVolume(audioMute != 0 ? 0.0f : 1.0f);
}

void GameData::LoadLevel() {
  // The random draws below read unlockedStage and unlockedPVPStage, which would be stale after
  // progress made since the last rebuild.
  UpdateListings();

  enum class Music { Keep, Restart, Continue, Stop };
  Music action = Music::Keep;
  // Modes 2 and 3 always start the music over and mode 0 silences it. Modes 1 and 4 let it play on
  // across levels unless resetMusic asks for a fresh start. An unknown mode leaves the music
  // alone.
  switch (selectedMode) {
    case 2:
    case 3:
      action = Music::Restart;
      break;
    case 0:
      action = Music::Stop;
      break;
    case 1:
    case 4:
      action = resetMusic != 0 ? Music::Restart : Music::Continue;
      resetMusic = 0;
      break;
    default:
      break;
  }
  if (MusicControl* music = this->Music()) {
    if (action == Music::Restart) music->ResetMusic();
    if (action == Music::Continue) music->PlayMusic();
    if (action == Music::Stop) music->StopMusic();
  }

  const int* stage = nullptr;
  // Mode 4 ignores selectedStage and draws from the open stages. In the other modes a chosen stage
  // is used as it is, and 0 draws from the stages whose levels are all complete.
  if (selectedMode == 4) {
    stage = RandomEntry(unlockedStage);
  } else if (selectedStage != 0) {
    stage = &selectedStage;
  } else {
    stage = RandomEntry(unlockedPVPStage);
  }
  if (!stage) {
    LogWarning(kLogTag, "LoadLevel: no stage to choose for mode " + std::to_string(selectedMode) +
                            " (the list of open stages is empty); staying in this scene");
    return;
  }
  // The number is copied while the pointer is still good, as it may refer into a derived list. A
  // drawn 7 is kept here and loads "Stage7".
  tempRunningStage = *stage;
  world().RequestSceneLoad("Stage" + std::to_string(tempRunningStage));
}

PreferencesStore* GameData::Store() const { return engine().Service<PreferencesStore>(); }

void GameData::PostNotice(std::string text) {
  // Logging comes first because the next line moves the text away.
  LogWarning(kLogTag, text);
  notices_.push_back(std::move(text));
}

void GameData::ShowNotice(std::string text) { notices_.push_back(std::move(text)); }

// Hands the queue over and leaves an empty one in a single step, so each notice is delivered once.
std::vector<std::string> GameData::TakeNotices() { return std::exchange(notices_, {}); }

}  // namespace rb
