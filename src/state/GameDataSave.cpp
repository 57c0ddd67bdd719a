// Saving and loading the game state through the preferences store, and the day change that
// resets the daily part of it.
#include <cmath>
#include <string>
#include <variant>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/system/AppServices.h"
#include "platform/system/Random.h"
#include "state/GameData.h"

namespace rb {

namespace {

constexpr std::string_view kLogTag = "state";
constexpr const char* kHasPlayed = "hasPlayed";

struct ScalarKey {
  const char* key;
  std::variant<int GameData::*, float GameData::*, std::string GameData::*> field;
};

// In the order SaveGame writes them ("hasPlayed" comes first, on its own). LoadGame reads the
// same keys in the same order, with "hasPlayed" read after "selectedStage".
const ScalarKey kScalarKeys[] = {
    {"tempStage1", &GameData::tempStage1},
    {"tempStage2", &GameData::tempStage2},
    {"feedbackSent", &GameData::feedbackSent},
    {"aboutSent", &GameData::aboutSent},
    {"selectedStage", &GameData::selectedStage},
    {"goldCount", &GameData::goldCount},
    {"gemCount", &GameData::gemCount},
    {"selectedSkin", &GameData::selectedSkin},
    {"selectedWeapon", &GameData::selectedWeapon},
    {"playerLvl", &GameData::playerLvl},
    {"playerLvlProgress", &GameData::playerLvlProgress},
    {"playerName", &GameData::playerName},
    {"cameraMode", &GameData::cameraMode},
    {"audioMute", &GameData::audioMute},
    {"musicMute", &GameData::musicMute},
    {"graphicSetting", &GameData::graphicSetting},
    {"joystickSetting", &GameData::joystickSetting},
    {"cameraSetting", &GameData::cameraSetting},
    {"language", &GameData::language},
    {"date", &GameData::date},
    {"rewardDay", &GameData::rewardDay},
    {"dayCount", &GameData::dayCount},
    {"weekCount", &GameData::weekCount},
    {"selectedLevel", &GameData::selectedLevel},
    {"dailyRewardClaimed", &GameData::dailyRewardClaimed},
    {"bestRecord1", &GameData::bestRecord1},
    {"bestRecord2", &GameData::bestRecord2},
    {"rankSetting", &GameData::playerRank},  // the key's name differs from the field's
    {"playtimeTime", &GameData::playtimeTime},
    {"playtimeRewardClaimed", &GameData::playtimeRewardClaimed},
    {"bloodSetting", &GameData::bloodSetting},
    {"dismemberSetting", &GameData::dismemberSetting},
    {"autoAddAlly", &GameData::autoAddAlly},
    {"autoAddAllySent", &GameData::autoAddAllySent},
    {"autoAttacker", &GameData::autoAttacker},
    {"autoAttackerSent", &GameData::autoAttackerSent},
    {"autoGrabSetting", &GameData::autoGrabSetting},
    {"skinStoreSortType", &GameData::skinStoreSortType},
    {"weaponStoreSortType", &GameData::weaponStoreSortType},
};

struct ArrayKey {
  const char* key;
  std::vector<int> GameData::*field;
};

// Each element i is stored under the key followed by i ("skinUnlock12"); lengths are not stored.
const ArrayKey kArrayKeys[] = {
    {"teamSkin", &GameData::teamSkin},
    {"teamWeapon", &GameData::teamWeapon},
    {"skinUnlock", &GameData::skinUnlock},
    {"skinAdUnlock", &GameData::skinAdUnlock},
    {"weaponUnlock", &GameData::weaponUnlock},
    {"weaponAdUnlock", &GameData::weaponAdUnlock},
    {"itemUnlock", &GameData::itemUnlock},
    {"itemAmount", &GameData::itemAmount},
    {"stageUnlock", &GameData::stageUnlock},
    {"stageComplete", &GameData::stageComplete},
    {"questIndex", &GameData::questIndex},
    {"questCompleted", &GameData::questCompleted},
    {"questUnlock", &GameData::questUnlock},
    {"playtimeRewardType", &GameData::playtimeRewardType},
    {"playtimeRewardNo", &GameData::playtimeRewardNo},
};

constexpr size_t kQuestSlots = 10;

using Kind = PreferencesStore::Kind;

// True when the stored value reads as `value` and is of its type, or is missing (so reads as the
// default that `value` then equals). A value another tool stored with the wrong type (a real 1.0
// where an int belongs) reads the same but is written again, with the right type.
bool Holds(const PreferencesStore& store, const std::string& key, Kind kind) {
  const Kind stored = store.KindOf(key);
  return stored == Kind::Missing || stored == kind;
}

// Each writer stores the value only when it differs from the stored one (exactly, floats and
// texts too) and returns false when a write failed.
bool WriteIfChanged(PreferencesStore& store, const std::string& key, int value) {
  return (store.GetInt(key) == value && Holds(store, key, Kind::Int)) || store.SetInt(key, value);
}

bool WriteIfChanged(PreferencesStore& store, const std::string& key, float value) {
  if (store.GetFloat(key) == value && Holds(store, key, Kind::Float)) return true;
  if (!std::isfinite(value)) {
    // The store refuses it, which would fail the whole save; keep the last good value instead.
    LogWarning(kLogTag, "SaveGame: " + key + " is not a finite number; its stored value is kept");
    return true;
  }
  return store.SetFloat(key, value);
}

bool WriteIfChanged(PreferencesStore& store, const std::string& key, const std::string& value) {
  return (store.GetText(key) == value && Holds(store, key, Kind::Text)) || store.SetText(key, value);
}

void Read(const PreferencesStore& store, const std::string& key, int& out) { out = store.GetInt(key); }
void Read(const PreferencesStore& store, const std::string& key, float& out) { out = store.GetFloat(key); }
// A text from the store may come from anywhere; what reaches the screen and the reports is valid.
void Read(const PreferencesStore& store, const std::string& key, std::string& out) {
  const std::string stored = store.GetText(key);
  out = ValidUtf8(stored);
  if (out != stored) LogWarning(kLogTag, "LoadGame: " + key + " is not valid UTF-8; its bad bytes read as U+FFFD");
}

// True when the store holds any key a save writes: such a store is a save, whatever "hasPlayed"
// says, and treating it as a first run would overwrite it with the defaults.
bool HoldsSavedKeys(const PreferencesStore& store) {
  for (const ScalarKey& k : kScalarKeys) {
    if (store.HasKey(k.key)) return true;
  }
  return false;
}

}  // namespace

void GameData::SaveGame() {
  PreferencesStore* store = Store();
  if (!store) {
    LogWarning(kLogTag, "SaveGame: there is no preferences store; nothing is saved");
    return;
  }
  // One transaction: a crash in the middle leaves the previous save whole.
  PreferencesStore::Transaction transaction(*store);
  bool ok = true;
  if (store->GetInt(kHasPlayed) != 1 || !Holds(*store, kHasPlayed, Kind::Int)) {
    hasPlayed = 1;
    ok = store->SetInt(kHasPlayed, 1) && ok;
  }
  for (const ScalarKey& k : kScalarKeys) {
    std::visit([&](auto member) { ok = WriteIfChanged(*store, k.key, this->*member) && ok; }, k.field);
  }
  std::string key;
  for (const ArrayKey& k : kArrayKeys) {
    const std::vector<int>& values = this->*k.field;
    for (size_t i = 0; i < values.size(); ++i) {
      key = k.key;
      key += std::to_string(i);
      ok = WriteIfChanged(*store, key, values[i]) && ok;
    }
  }
  if (!ok || !transaction.Commit()) {
    LogError(kLogTag, "SaveGame failed (" + store->LastError() + "); the previous save is kept");
    const std::string& why = store->ReadOnlyReason();
    PostNotice("Progress could not be saved: " + (why.empty() ? std::string("the save file refused the write") : why) +
               ". It will be saved once that is fixed.");
  }
}

void GameData::LoadGame() {
  const PreferencesStore* store = Store();
  if (!store) return;
  const bool marked = store->GetInt(kHasPlayed) == 1;
  if (!marked && !HoldsSavedKeys(*store)) return;  // first run: the scene values stand
  if (!marked) {
    LogWarning(kLogTag, "LoadGame: hasPlayed reads \"" + ValidUtf8(store->GetText(kHasPlayed)) +
                            "\" but the store holds a save; it is loaded");
  }
  savedBeforeLaunch_ = true;
  for (const ScalarKey& k : kScalarKeys) {
    std::visit([&](auto member) { Read(*store, k.key, this->*member); }, k.field);
    if (std::string_view(k.key) == "selectedStage") hasPlayed = 1;
  }
  std::string key;
  for (const ArrayKey& k : kArrayKeys) {
    std::vector<int>& values = this->*k.field;
    for (size_t i = 0; i < values.size(); ++i) {
      key = k.key;
      key += std::to_string(i);
      values[i] = store->GetInt(key);  // a missing element reads 0, whatever the scene said
    }
  }
  RepairLoadedValues();
}

void GameData::NoticeStoreHealth() {
  const PreferencesStore* store = Store();
  if (!store) return;
  if (!store->MovedAside().empty()) {
    PostNotice("Your saved progress could not be read, so a new save was started. The old file was kept as " +
               ValidUtf8(store->MovedAside().filename().string()) + ".");
  }
  if (!store->NotSavedReason().empty()) {
    PostNotice("Progress cannot be saved: " + store->NotSavedReason() +
               (hasPlayed == 1 ? ". Your progress is loaded, and will be saved once that is fixed." : "."));
  }
}

bool GameData::CheckDayChange() { return CheckDayChange(AppServices::TodayShortDate()); }

bool GameData::CheckDayChange(std::string_view today) {
  if (today == date) return false;
  date = std::string(today);
  dailyRewardClaimed = 0;
  dayCount += 1;
  if (rewardDay < 4) {
    rewardDay += 1;
  } else {
    rewardDay = 0;
    weekCount += 1;
  }
  playtimeTime = 0;
  playtimeRewardClaimed = 0;
  UpdatePlaytimeRewards();
  UpdateQuests();
  DrawDailyQuests();
  return true;
}

void GameData::DrawDailyQuests() {
  if (unlockedQuests.empty()) {
    LogWarning(kLogTag, "no quest is open at level " + std::to_string(playerLvl) + "; today's quests stay as they were");
    return;
  }
  const int count = static_cast<int>(unlockedQuests.size());
  for (size_t k = 0; k < kQuestSlots && k < questIndex.size() && k < questCompleted.size(); ++k) {
    questIndex[k] = unlockedQuests[static_cast<size_t>(GlobalRandom().Range(0, count))];
    questCompleted[k] = 0;
  }
}

}  // namespace rb
