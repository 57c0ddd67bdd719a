// Loaded values that the game cannot use (an edited file, another version's save) are brought
// into range once, at load, so nothing downstream indexes past a table or counts below zero, and
// the next save writes the repaired value back.
#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "state/GameData.h"

namespace rb {

namespace {

constexpr std::string_view kLogTag = "state";
constexpr int kMaxPlayerLevel = 100;
constexpr int kMaxRank = 10;
constexpr float kMaxPercent = 100.0f;
constexpr int kLastRewardDay = 4;
constexpr int kPlaytimeRewards = 4;
constexpr int kLastAboutStep = 2;
constexpr int kLastCameraMode = 1;
constexpr int kLastJoystickSetting = 2;
constexpr int kLastCameraSetting = 2;
// Play time counts today's seconds; a week covers any session that never passed the main menu.
constexpr float kMaxPlaytimeSeconds = 7.0f * 24.0f * 3600.0f;
// For values that only have to be non-negative: the upper bound then changes nothing.
constexpr int kNoLimit = std::numeric_limits<int>::max();

// A stream gives the short form, "0.5" where std::to_string would give "0.500000", and it can also
// print a NaN or an infinity for the warning.
std::string Shown(float value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

void Warn(const std::string& key, const std::string& value, const std::string& used) {
  LogWarning(kLogTag, "LoadGame: " + key + " " + value + " is out of range; " + used + " is used");
}

void Clamp(const std::string& key, int& value, int lo, int hi) {
  // An empty catalogue passes hi = -1 through Last, and std::clamp is undefined when hi is below
  // lo. Raising hi to lo makes the result lo, so 5 in the range 0 to -1 becomes 0.
  const int fixed = std::clamp(value, lo, std::max(lo, hi));
  if (fixed == value) return;
  Warn(key, std::to_string(value), std::to_string(fixed));
  value = fixed;
}

void Clamp(const std::string& key, float& value, float lo, float hi) {
  // std::clamp would hand a NaN back unchanged, as every comparison with it is false, so it is
  // turned into lo first. Infinities clamp normally to the nearer bound.
  const float fixed = std::isnan(value) ? lo : std::clamp(value, lo, hi);
  if (fixed == value) return;
  Warn(key, Shown(value), Shown(fixed));
  value = fixed;
}

void ClampEach(const char* key, std::vector<int>& values, int lo, int hi) {
  // The index is joined to the key so that a warning names the exact entry, such as "teamSkin2".
  for (std::size_t i = 0; i < values.size(); ++i) Clamp(key + std::to_string(i), values[i], lo, hi);
}

// Gives -1 for an empty array; Clamp copes with that as an upper bound.
int Last(std::size_t size) { return static_cast<int>(size) - 1; }

// Any index may be asked about, as one outside the array counts as not owned. Only the value 1
// means owned.
bool Owned(const std::vector<int>& unlock, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < unlock.size() && unlock[static_cast<std::size_t>(index)] == 1;
}

// A chosen catalogue entry must exist and be owned; otherwise the first owned one (or entry 0).
void ChooseOwned(const char* key, int& index, const std::vector<int>& unlock, std::size_t size) {
  // With 5 entries and unlock values 0, 0, 1, 1, 0, an index of 3 is kept, while 9 or 1 is
  // replaced by 2, the first owned entry.
  if (index >= 0 && static_cast<std::size_t>(index) < size && Owned(unlock, index)) return;
  int fixed = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (Owned(unlock, static_cast<int>(i))) {
      fixed = static_cast<int>(i);
      break;
    }
  }
  // Reached with equal values when nothing is owned and the index is already 0: there is nothing
  // to change or to warn about.
  if (fixed == index) return;
  LogWarning(kLogTag, "LoadGame: " + std::string(key) + " " + std::to_string(index) +
                          " is not an owned entry; " + std::to_string(fixed) + " is used");
  index = fixed;
}

}  // namespace

// Works on the members in place and relies on the catalogue arrays being filled already, since
// their sizes serve as the limits. Values within range pass without a warning.
void GameData::RepairLoadedValues() {
  const std::size_t stages = stageUnlock.size();
  const int longestStage = stageLength.empty() ? 0 : *std::max_element(stageLength.begin(), stageLength.end());
  // Entry 0 is no campaign stage (daily quests advance it as one), so it takes the longest table.
  auto levelsOf = [&](int stage) {
    return stage > 0 && static_cast<std::size_t>(stage) < stageLength.size() ? stageLength[static_cast<std::size_t>(stage)]
                                                                               : longestStage;
  };

  // The pairs carry pointers, so the clamp reaches the members themselves although each pair is
  // copied. The first pair is spelled out to fix the type for the others.
  for (auto [key, value] : {std::pair{"gemCount", &gemCount}, {"goldCount", &goldCount}, {"dayCount", &dayCount},
                            {"weekCount", &weekCount}, {"bestRecord1", &bestRecord1}, {"bestRecord2", &bestRecord2},
                            {"feedbackSent", &feedbackSent}, {"autoAddAllySent", &autoAddAllySent},
                            {"autoAttackerSent", &autoAttackerSent}, {"skinStoreSortType", &skinStoreSortType},
                            {"weaponStoreSortType", &weaponStoreSortType}}) {
    Clamp(key, *value, 0, kNoLimit);
  }
  for (auto [key, value] : {std::pair{"audioMute", &audioMute}, {"musicMute", &musicMute},
                            {"graphicSetting", &graphicSetting}, {"bloodSetting", &bloodSetting},
                            {"dismemberSetting", &dismemberSetting}, {"autoAddAlly", &autoAddAlly},
                            {"autoAttacker", &autoAttacker}, {"autoGrabSetting", &autoGrabSetting},
                            {"dailyRewardClaimed", &dailyRewardClaimed}}) {
    // Any other number is pulled to the nearer end: 7 becomes 1 and -3 becomes 0.
    Clamp(key, *value, 0, 1);
  }
  Clamp("aboutSent", aboutSent, 0, kLastAboutStep);
  Clamp("cameraMode", cameraMode, 0, kLastCameraMode);
  Clamp("joystickSetting", joystickSetting, 0, kLastJoystickSetting);
  Clamp("cameraSetting", cameraSetting, 0, kLastCameraSetting);
  Clamp("playerLvl", playerLvl, 0, kMaxPlayerLevel);
  Clamp("playerLvlProgress", playerLvlProgress, 0.0f, kMaxPercent);
  // The warning calls this value "rankSetting", not by its member name.
  Clamp("rankSetting", playerRank, 0, kMaxRank);
  Clamp("rewardDay", rewardDay, 0, kLastRewardDay);
  Clamp("playtimeTime", playtimeTime, 0.0f, kMaxPlaytimeSeconds);
  Clamp("playtimeRewardClaimed", playtimeRewardClaimed, 0, kPlaytimeRewards);

  Clamp("selectedStage", selectedStage, 0, Last(stages));
  Clamp("tempStage1", tempStage1, 0, Last(stages));
  Clamp("tempStage2", tempStage2, 0, Last(stages));
  // selectedStage must be in range before it picks the level limit. With stage lengths 0, 10, 12,
  // a stage of 9 first becomes 2, and a level of 30 is then cut to 12.
  Clamp("selectedLevel", selectedLevel, 0, levelsOf(selectedStage));
  for (std::size_t s = 0; s < stageComplete.size(); ++s) {
    Clamp("stageComplete" + std::to_string(s), stageComplete[s], 0, levelsOf(static_cast<int>(s)));
  }

  ChooseOwned("selectedSkin", selectedSkin, skinUnlock, skin.size());
  ChooseOwned("selectedWeapon", selectedWeapon, weaponUnlock, weapon.size());
  // Team members only have to exist in the catalogue; unlike the user's own choice above, they
  // need not be owned.
  ClampEach("teamSkin", teamSkin, 0, Last(skin.size()));
  ClampEach("teamWeapon", teamWeapon, 0, Last(weapon.size()));

  for (auto [key, values] : {std::pair{"skinUnlock", &skinUnlock}, {"weaponUnlock", &weaponUnlock},
                             {"itemUnlock", &itemUnlock}, {"stageUnlock", &stageUnlock},
                             {"questUnlock", &questUnlock}, {"questCompleted", &questCompleted}}) {
    ClampEach(key, *values, 0, 1);
  }
  for (auto [key, values] : {std::pair{"itemAmount", &itemAmount}, {"skinAdUnlock", &skinAdUnlock},
                             {"weaponAdUnlock", &weaponAdUnlock}}) {
    ClampEach(key, *values, 0, kNoLimit);
  }
  // Both bounds are 0 because an item is the one reward type that UpdatePlaytimeRewards hands out.
  // The number beside it is therefore limited as an item index.
  ClampEach("playtimeRewardType", playtimeRewardType, 0, 0);
  ClampEach("playtimeRewardNo", playtimeRewardNo, 0, Last(item.size()));

  // A quest slot naming no quest would be shown as one; marking today's quests as not drawn has
  // the main menu draw all ten again.
  const int quests = static_cast<int>(questUnlock.size());
  for (std::size_t k = 0; k < questIndex.size(); ++k) {
    // -1 passes as the mark of a slot not drawn yet. With 40 quests, 0 to 39 pass too, while a 75
    // in slot 6 sets both slot 6 and slot 0 to -1.
    if (questIndex[k] >= -1 && questIndex[k] < quests) continue;
    Warn("questIndex" + std::to_string(k), std::to_string(questIndex[k]), "-1 (today's quests are drawn again)");
    questIndex[k] = -1;
    if (!questIndex.empty()) questIndex[0] = -1;
  }
}

}  // namespace rb
