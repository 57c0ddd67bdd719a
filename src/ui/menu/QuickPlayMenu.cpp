/*
 * Keeps a local choice of stage, level and quest slot and turns it into a match by copying it into
 * the shared GameData. OnFirstFrame brings that state up to date, takes the starting choice from
 * it, then binds the buttons and draws. A chooser click changes one of the three values and ends
 * in Refresh, which redraws the whole menu from them. The play methods write the mode and their
 * hand-over fields first and call LoadLevel last; the tutorial requests its scene directly
 * instead.
 */
#include "ui/menu/QuickPlayMenu.h"

#include <algorithm>
#include <functional>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"

namespace rb {
namespace {

// Gives null for a negative index or one past the end, so indices from the game state can be
// looked up in lists of differing length. The pointer leads into the list itself and holds only
// until that list changes.
template <class T>
const T* Entry(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

void SetLabel(const Ref<Text>& label, const std::string& s) {
  if (Text* t = label.Get()) t->SetText(s);
}

void OnClick(const Ref<Button>& b, std::function<void()> action) {
  if (Button* button = b.Get()) button->onClick.Add(std::move(action));
}

// Rank 3 gives three filled stars and two hollow ones. A rank outside 1 to 5 gives an empty
// string, which covers the 0 that Refresh passes when a quest has no rank entry.
std::string Stars(int rank) {
  if (rank < 1 || rank > 5) return "";
  std::string s;
  for (int i = 1; i <= 5; ++i) s += i <= rank ? "\u2605" : "\u2606";
  return s;
}

}  // namespace

void QuickPlayMenu::Reflect(Fields<QuickPlayMenu>& f) {
  using M = QuickPlayMenu;
  f("gameData", &M::gameData)("tutorialBtn", &M::tutorialBtn)("campaignBtn", &M::campaignBtn)(
      "deathMatchBtn", &M::deathMatchBtn)("teamBattleBtn", &M::teamBattleBtn)("questBtn", &M::questBtn)(
      "stageBtns", &M::stageBtns)("levelDownBtn", &M::levelDownBtn)("levelUpBtn", &M::levelUpBtn)(
      "questDownBtn", &M::questDownBtn)("questUpBtn", &M::questUpBtn)("stageTxt", &M::stageTxt)(
      "levelTxt", &M::levelTxt)("questTxt", &M::questTxt)("playerTxt", &M::playerTxt)("stageImg", &M::stageImg)(
      "inventoryBtn", &M::inventoryBtn)("stageColor", &M::stageColor)("selectedStageColor", &M::selectedStageColor)(
      "stage", &M::stage)("level", &M::level)("questSlot", &M::questSlot);
  f.Op("PlayTutorial", &M::PlayTutorial)
      .Op("PlayCampaign", &M::PlayCampaign)
      .Op("PlayDeathMatch", &M::PlayDeathMatch)
      .Op("PlayTeamBattle", &M::PlayTeamBattle)
      .Op("PlayQuest", &M::PlayQuest);
}

// Ordinary levels follow lvl * 2 + 8: level 1 asks for 10 kills, level 4 for 16 and level 6 for
// 20.
int QuickPlayMenu::KillTarget(int lvl) {
  switch (lvl) {
    case 5: return 1;
    case 10: return 2;
    case 15: return 3;
    default: return lvl * 2 + 8;
  }
}

// The floor of 1 matters to the callers: ChangeLevel divides by this count, and std::clamp needs
// an upper bound no lower than its 1.
int QuickPlayMenu::LevelCount() const {
  const GameData* g = gameData.Get();
  const int* n = g ? Entry(g->stageLength, stage) : nullptr;
  return n ? std::max(1, *n) : 1;
}

void QuickPlayMenu::OnFirstFrame() {
  if (!gameData) {
    if (GameObject* o = world().FindWithTag(GameData::kTag)) gameData = o->GetComponent<GameData>();
  }
  if (GameObject* o = inventoryBtn.Get()) o->SetActive(false);
  if (GameData* g = gameData.Get()) {
    // A visit to the menu ends the first launch: matches from here on are ordinary ones.
    ++g->startupCount;
    g->UpdateData();
    g->UpdateRank();
    g->UpdateQuests();
    // An empty list or a -1 in the first slot means that no quests are drawn yet; otherwise the
    // present ones are kept.
    if (g->questIndex.empty() || g->questIndex[0] == -1) g->DrawDailyQuests();
    // With no stage names the upper bound would be -1, below the lower one, which std::clamp does
    // not allow. The inner max makes it 0.
    stage = std::clamp(g->selectedStage, 0, std::max(0, static_cast<int>(g->stageName.size()) - 1));
    level = g->selectedLevel;
  }
  // Has to follow the choice of stage, because LevelCount reads it. Without game data the count is
  // 1, so the level becomes 1.
  level = std::clamp(level, 1, LevelCount());
  Bind();
  Refresh();
}

void QuickPlayMenu::Bind() {
  OnClick(tutorialBtn, [this] { PlayTutorial(); });
  OnClick(campaignBtn, [this] { PlayCampaign(); });
  OnClick(deathMatchBtn, [this] { PlayDeathMatch(); });
  OnClick(teamBattleBtn, [this] { PlayTeamBattle(); });
  OnClick(questBtn, [this] { PlayQuest(); });
  OnClick(levelDownBtn, [this] { ChangeLevel(-1); });
  OnClick(levelUpBtn, [this] { ChangeLevel(1); });
  OnClick(questDownBtn, [this] { ChangeQuest(-1); });
  OnClick(questUpBtn, [this] { ChangeQuest(1); });
  for (size_t i = 0; i < stageBtns.size(); ++i) {
    // Each handler captures its own copy of the index, since the loop variable is gone when a
    // click arrives.
    const int s = static_cast<int>(i);
    OnClick(stageBtns[i], [this, s] { SelectStage(s); });
  }
}

void QuickPlayMenu::SelectStage(int s) {
  if (s < 0 || s >= static_cast<int>(stageBtns.size())) return;
  stage = s;
  // The new stage may have fewer levels: level 12 carried to a stage of 10 becomes 10.
  level = std::clamp(level, 1, LevelCount());
  Refresh();
}

void QuickPlayMenu::ChangeLevel(int by) {
  const int n = LevelCount();
  // Wraps at both ends on a zero-based level. A C++ remainder keeps the sign, hence the added n:
  // with 15 levels, stepping down from 1 gives -1, then 14, then level 15.
  level = ((level - 1 + by) % n + n) % n + 1;
  Refresh();
}

void QuickPlayMenu::ChangeQuest(int by) {
  // The same wrap, already zero-based: down from slot 0 leads to slot 9.
  questSlot = ((questSlot + by) % kQuestSlots + kQuestSlots) % kQuestSlots;
  Refresh();
}

void QuickPlayMenu::Refresh() {
  const GameData* g = gameData.Get();
  for (size_t i = 0; i < stageBtns.size(); ++i) {
    if (Button* b = stageBtns[i].Get()) {
      if (ImageGraphic* img = b->gameObject().GetComponent<ImageGraphic>()) {
        img->color = static_cast<int>(i) == stage ? selectedStageColor : stageColor;
      }
    }
  }
  // The random arena is an arena for the versus modes only.
  if (Button* b = campaignBtn.Get()) b->interactable = stage != 0;
  if (Button* b = levelDownBtn.Get()) b->interactable = stage != 0;
  if (Button* b = levelUpBtn.Get()) b->interactable = stage != 0;

  const std::string* name = g ? Entry(g->stageName, stage) : nullptr;
  SetLabel(stageTxt, stage == 0 ? std::string("RANDOM ARENA") : "STAGE " + std::to_string(stage) + "  " + (name ? *name : ""));
  if (ImageGraphic* img = stageImg.Get()) {
    if (const GameData::Picture* p = g ? Entry(g->stageSprites, stage) : nullptr) img->sprite = *p;
  }
  SetLabel(levelTxt, stage == 0 ? std::string("C - : -")
                                : "C" + std::to_string(stage) + "-" + std::to_string(level) + " : " +
                                      std::to_string(KillTarget(level)));

  const int* questNo = g ? Entry(g->questIndex, questSlot) : nullptr;
  // A quest is open only when its number is not negative and has a title. This check is what
  // allows the direct index into questTitle further down; type and rank may still be missing.
  const bool questOpen = questNo && *questNo >= 0 && Entry(g->questTitle, *questNo);
  if (Button* b = questBtn.Get()) b->interactable = questOpen;
  std::string quest = "QUEST " + std::to_string(questSlot + 1) + " / " + std::to_string(kQuestSlots);
  if (questOpen) {
    const std::string* type = Entry(g->questType, *questNo);
    const int* rank = Entry(g->questRank, *questNo);
    quest += "\n" + g->questTitle[static_cast<size_t>(*questNo)] + "  " + Stars(rank ? *rank : 0);
    if (type) quest += "\n" + *type;
  }
  SetLabel(questTxt, quest);
  if (g) {
    SetLabel(playerTxt, g->playerName + "   LVL " + std::to_string(g->playerLvl) + "   RANK " +
                            std::to_string(g->playerRank) + "   GEMS " + std::to_string(g->gemCount));
  }
}

void QuickPlayMenu::PlayTutorial() {
  if (GameData* g = gameData.Get()) g->selectedMode = 0;
  world().RequestSceneLoad(kTutorialScene);
}

// Stage 0 is refused here as well as by the disabled button, so a call that does not come from a
// click obeys the same rule.
void QuickPlayMenu::PlayCampaign() {
  GameData* g = gameData.Get();
  if (!g || stage == 0) return;
  g->selectedMode = 1;
  g->selectedStage = stage;
  g->selectedLevel = level;
  g->tempStage1 = stage;
  g->LoadLevel();
}

// Unlike the campaign, this accepts stage 0 and leaves selectedLevel as it was.
void QuickPlayMenu::StartVersus(int mode) {
  GameData* g = gameData.Get();
  if (!g) return;
  g->selectedMode = mode;
  g->selectedStage = stage;
  g->tempStage2 = stage;
  g->LoadLevel();
}

void QuickPlayMenu::PlayDeathMatch() { StartVersus(2); }
void QuickPlayMenu::PlayTeamBattle() { StartVersus(3); }

void QuickPlayMenu::PlayQuest() {
  GameData* g = gameData.Get();
  const int* questNo = g ? Entry(g->questIndex, questSlot) : nullptr;
  if (!questNo || *questNo < 0) return;
  // The state gets both numbers: the slot among today's quests and the quest that the slot holds.
  g->selectedQuestIndex = questSlot;
  g->selectedQuestNo = *questNo;
  // The slot counts as done from the moment its quest starts, whatever the outcome.
  if (questSlot < static_cast<int>(g->questCompleted.size())) g->questCompleted[static_cast<size_t>(questSlot)] = 1;
  g->selectedMode = 4;
  g->selectedStage = 0;
  // Saving waits until the slot is marked and the mode and stage are set, so the saved state
  // already has them.
  g->SaveGame();
  g->LoadLevel();
}

}  // namespace rb
