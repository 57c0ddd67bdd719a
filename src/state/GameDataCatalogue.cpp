// The catalogue's shape: which arrays must be as long as which catalogue, and what to do when a
// scene gets it wrong.
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "state/GameData.h"
#include "state/SkinMainInfo.h"

namespace rb {

namespace {

// Daily quests shown at once, playtime rewards per day, team-battle allies, and the interface
// chimes the menus play by index.
constexpr size_t kQuestSlots = 10;
// The progress code has its own constant of this value, and the save code has one for the ten
// quest slots. Change them together: the drawing loops also stop at the end of the arrays, so
// raising only the other constant adds no slots.
constexpr size_t kPlaytimeSlots = 4;
constexpr size_t kTeamSlots = 4;
constexpr size_t kNotificationSounds = 4;

// Calls visit(name, array, required length, what needs that length) for every array whose
// length the game relies on.
template <class G, class Visit>
void VisitSizedArrays(G& g, Visit&& visit) {
  // The five arrays measured here are never passed to visit. FitArrays can therefore resize
  // whatever it is handed without changing a required length halfway through.
  const size_t skins = g.skin.size();
  const size_t weapons = g.weapon.size();
  const size_t items = g.item.size();
  const size_t stages = g.stageUnlock.size();
  const size_t quests = g.questUnlock.size();
  const char* skinCat = "the skin catalogue";
  const char* weaponCat = "the weapon catalogue";
  const char* itemCat = "the item catalogue";
  const char* stageCat = "the stage catalogue";
  const char* questCat = "the quest catalogue";

  // These lengths are fixed and don't depend on a catalogue, so they are required even when every
  // catalogue is empty.
  visit("teamSkin", g.teamSkin, kTeamSlots, "the team-battle allies");
  visit("teamWeapon", g.teamWeapon, kTeamSlots, "the team-battle allies");
  visit("questIndex", g.questIndex, kQuestSlots, "the daily quests");
  visit("questCompleted", g.questCompleted, kQuestSlots, "the daily quests");
  visit("playtimeRewardType", g.playtimeRewardType, kPlaytimeSlots, "the playtime rewards");
  visit("playtimeRewardNo", g.playtimeRewardNo, kPlaytimeSlots, "the playtime rewards");
  visit("notification", g.notification, kNotificationSounds, "the interface chimes");

  visit("weaponUnlock", g.weaponUnlock, weapons, weaponCat);
  visit("weaponAdUnlock", g.weaponAdUnlock, weapons, weaponCat);
  visit("weaponSprites", g.weaponSprites, weapons, weaponCat);
  visit("weaponGemCost1", g.weaponGemCost1, weapons, weaponCat);
  visit("weaponGemCost2", g.weaponGemCost2, weapons, weaponCat);
  visit("weaponText", g.weaponText, weapons, weaponCat);
  visit("weaponUnlockLvl", g.weaponUnlockLvl, weapons, weaponCat);
  visit("weaponUnlockStage", g.weaponUnlockStage, weapons, weaponCat);
  visit("weaponTab", g.weaponTab, weapons, weaponCat);
  visit("weaponAndroidOnly", g.weaponAndroidOnly, weapons, weaponCat);

  visit("skinUnlock", g.skinUnlock, skins, skinCat);
  visit("skinAdUnlock", g.skinAdUnlock, skins, skinCat);
  visit("skinSprites", g.skinSprites, skins, skinCat);
  visit("skinGemCost1", g.skinGemCost1, skins, skinCat);
  visit("skinGemCost2", g.skinGemCost2, skins, skinCat);
  visit("skinText", g.skinText, skins, skinCat);
  visit("skinUnlockLvl", g.skinUnlockLvl, skins, skinCat);
  visit("skinUnlockStage", g.skinUnlockStage, skins, skinCat);
  visit("skinTab", g.skinTab, skins, skinCat);
  visit("skinAndroidOnly", g.skinAndroidOnly, skins, skinCat);

  visit("itemUnlock", g.itemUnlock, items, itemCat);
  visit("itemAmount", g.itemAmount, items, itemCat);
  visit("itemSprites", g.itemSprites, items, itemCat);
  visit("itemBtnSprites", g.itemBtnSprites, items, itemCat);
  visit("itemGemCost1", g.itemGemCost1, items, itemCat);
  visit("itemGemCost2", g.itemGemCost2, items, itemCat);
  visit("itemText", g.itemText, items, itemCat);
  visit("itemUnlockLvl", g.itemUnlockLvl, items, itemCat);
  visit("itemUnlockStage", g.itemUnlockStage, items, itemCat);

  visit("stageSprites", g.stageSprites, stages, stageCat);
  visit("stageName", g.stageName, stages, stageCat);
  visit("stageLength", g.stageLength, stages, stageCat);
  visit("stageComplete", g.stageComplete, stages, stageCat);

  visit("questType", g.questType, quests, questCat);
  visit("questTitle", g.questTitle, quests, questCat);
  visit("questRank", g.questRank, quests, questCat);
  visit("questEnemyCount", g.questEnemyCount, quests, questCat);
  visit("questAllyCount", g.questAllyCount, quests, questCat);
  visit("questReward1", g.questReward1, quests, questCat);
  visit("questReward2", g.questReward2, quests, questCat);
  visit("questUnlockLvl", g.questUnlockLvl, quests, questCat);
}

// Padding cannot cure an empty template: it still counts towards its catalogue's size, so the
// entry keeps its index and is only reported.
void CheckTemplates(const char* arrayName, const std::vector<Ref<GameObject>>& templates,
                    std::vector<std::string>& problems) {
  for (size_t i = 0; i < templates.size(); ++i) {
    if (!templates[i]) problems.push_back(std::string(arrayName) + "[" + std::to_string(i) + "] names no template");
  }
}

// An unlock stage of -1 marks an entry bound to a level instead of a stage. With 5 stages, -1 and
// 0 to 4 pass, while 5 and -2 are reported.
void CheckUnlockStages(const char* arrayName, const std::vector<int>& unlockStage, size_t count, size_t stages,
                       std::vector<std::string>& problems) {
  // Two bounds are needed: count skips surplus entries past the catalogue, and the array's own
  // size guards against a short array, since this check runs before any padding.
  for (size_t i = 0; i < count && i < unlockStage.size(); ++i) {
    const int s = unlockStage[i];
    if (s != -1 && (s < 0 || static_cast<size_t>(s) >= stages)) {
      problems.push_back(std::string(arrayName) + "[" + std::to_string(i) + "] names stage " + std::to_string(s) +
                         ", which the stage catalogue does not have");
    }
  }
}

}  // namespace

std::vector<std::string> GameData::CatalogueProblems() const {
  std::vector<std::string> problems;
  // Only a shortage is a fault; longer arrays pass. With 12 weapons and 10 texts the message reads
  // "weaponText has 10 entries, fewer than the 12 of the weapon catalogue".
  VisitSizedArrays(*this, [&problems](const char* name, const auto& array, size_t required, const char* what) {
    if (array.size() < required) {
      problems.push_back(std::string(name) + " has " + std::to_string(array.size()) + " entries, fewer than the " +
                         std::to_string(required) + " of " + what);
    }
  });
  // UpdateListings starts both stage lists at index 1, so with fewer than two entries they stay
  // empty. Padding does not help here, because stageUnlock itself sets the size.
  if (stageUnlock.size() < 2) {
    problems.push_back("stageUnlock has " + std::to_string(stageUnlock.size()) +
                       " entries: the stage catalogue needs the reserved stage 0 and at least one campaign stage");
  }
  CheckTemplates("skin", skin, problems);
  CheckTemplates("weapon", weapon, problems);
  CheckTemplates("item", item, problems);
  for (size_t i = 0; i < skin.size(); ++i) {
    // The empty test must come first: CheckTemplates has already reported such entries, and here
    // they would be dereferenced.
    if (skin[i] && !skin[i]->GetComponent<SkinMainInfo>()) {
      problems.push_back("skin[" + std::to_string(i) + "] (\"" + skin[i]->Name() + "\") has no SkinMainInfo");
    }
  }
  CheckUnlockStages("skinUnlockStage", skinUnlockStage, skin.size(), stageUnlock.size(), problems);
  CheckUnlockStages("weaponUnlockStage", weaponUnlockStage, weapon.size(), stageUnlock.size(), problems);
  CheckUnlockStages("itemUnlockStage", itemUnlockStage, item.size(), stageUnlock.size(), problems);
  return problems;
}

// The problems are collected before FitArrays runs, because a padded array no longer shows that it
// was short. Only lengths are mended; missing templates, missing components and wrong stage
// numbers are logged and left as they are.
void GameData::RepairCatalogue() {
  const std::vector<std::string> problems = CatalogueProblems();
  if (problems.empty()) return;
  const std::string& scene = world().CurrentSceneName();
  const std::string where = (scene.empty() ? std::string() : "scenes/" + scene + ".json: ") + "GameData: ";
  for (const std::string& p : problems) LogError("state", where + p);
  FitArrays();
}

// Existing values are kept and new numbers start at 0, new texts empty. Repeated calls change
// nothing once the lengths fit, so UpdateQuests and UpdateListings call it before indexing. A
// resize can move an array's storage, so hold no element references across a call.
void GameData::FitArrays() {
  VisitSizedArrays(*this, [](const char*, auto& array, size_t required, const char*) {
    if (array.size() < required) array.resize(required);
  });
}

// Completion means exact equality: with a stageLength of 10, a stageComplete of 9 is not complete
// and 10 is. A number outside either array gives false, so callers may pass an unchecked stage.
bool GameData::IsStageComplete(int s) const {
  if (s < 0) return false;
  const auto i = static_cast<size_t>(s);
  return i < stageComplete.size() && i < stageLength.size() && stageComplete[i] == stageLength[i];
}

// UpdateListings passes 0 for the unlocked lists and 5 for the bonus lists. At level 8, an entry
// with unlock level 12 is closed in the first case (8 < 12) and open in the second (13 >= 12).
bool GameData::IsEntryOpen(int unlockStage, int unlockLevel, int ahead) const {
  if (unlockStage == -1) return playerLvl + ahead >= unlockLevel;
  // Stage-bound entries ignore both the level and ahead. One that names a stage outside the
  // catalogue stays closed.
  return IsStageComplete(unlockStage);
}

}  // namespace rb
