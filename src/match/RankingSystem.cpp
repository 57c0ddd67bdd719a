/*
 * Keeps the fighters in score order and sends places and team scores to the match display.
 * SortData finds the director if needed, drops empty references, then branches on the director's
 * mode: "battle" sorts and fills the rows, "team" only writes two counters. It fills neither
 * playersList nor the team scores, so both must be up to date before the call.
 */
#include "match/RankingSystem.h"

#include <algorithm>

#include "fighter/RagdollPlayer.h"
#include "match/MainScript.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "ui/match/GameCanvas.h"
#include "ui/match/LabelAnimation.h"

namespace rb {

namespace {

/// Writes a counter that differs; its bump plays only while the display is up.
void WriteBoardLabel(Text* label, const std::string& text, const GameCanvas& canvas) {
  // Skipping equal text keeps the bump from replaying on each sort that changes nothing.
  if (!label || label->text == text) return;
  label->SetText(text);
  if (const GameObject* main = canvas.mainCanvas.Get(); main && main->ActiveInHierarchy()) ReplayLabelAnimation(label);
}

}  // namespace

void RankingSystem::OnFirstFrame() {
  currentArray = 9;
  if (GameObject* o = world().FindWithTag(MainScript::kTag)) mainScript = o->GetComponent<MainScript>();
}

void RankingSystem::SortData() {
  // The lookup is repeated here because a sort can come before OnFirstFrame has found the
  // director.
  if (!mainScript) {
    if (GameObject* o = world().FindWithTag(MainScript::kTag)) mainScript = o->GetComponent<MainScript>();
  }
  MainScript* m = mainScript.Get();
  // A fighter destroyed without leaving the board has no place on it.
  std::erase_if(playersList, [](const Ref<RagdollPlayer>& p) { return !p; });
  if (playersList.empty() || !m || m->endGame) return;
  const GameCanvas* canvas = m->gameCanvas.Get();

  if (m->currentMode == "battle") {
    // The comparator reads through each reference unchecked, so it depends on the erase above.
    // std::sort is not stable: fighters with equal scores may trade places between calls.
    std::sort(playersList.begin(), playersList.end(),
              [](const Ref<RagdollPlayer>& a, const Ref<RagdollPlayer>& b) { return a->score > b->score; });
    // Twelve fighters grow the initial ten rows to twelve, which keeps the indexing below in
    // range; a shorter list leaves the size alone.
    if (nameTxt.size() < playersList.size()) nameTxt.resize(playersList.size());
    if (scoreTxt.size() < playersList.size()) scoreTxt.resize(playersList.size());
    for (size_t i = 0; i < playersList.size(); ++i) {
      const RagdollPlayer& p = *playersList[i].Get();
      nameTxt[i] = p.username;
      scoreTxt[i] = std::to_string(p.score);
      if (&p != m->mainRP.Get()) continue;
      m->mainPlayerRank = static_cast<int>(i) + 1;
      if (canvas) WriteBoardLabel(canvas->winCountTxt.Get(), "#" + std::to_string(m->mainPlayerRank), *canvas);
    }
  } else if (m->currentMode == "team" && canvas) {
    // This label has two uses: the user's place in "battle", the user's team score here.
    WriteBoardLabel(canvas->winCountTxt.Get(), std::to_string(playerTeamScore), *canvas);
    WriteBoardLabel(canvas->killCountTxt.Get(), std::to_string(enemyTeamScore), *canvas);
  }
}

void RankingSystem::Reflect(Fields<RankingSystem>& f) {
  using R = RankingSystem;
  f("nameTxt", &R::nameTxt)("scoreTxt", &R::scoreTxt)("playerTeamScore", &R::playerTeamScore)(
      "enemyTeamScore", &R::enemyTeamScore)("currentArray", &R::currentArray)("mainScript", &R::mainScript)(
      "playersList", &R::playersList);
  f.Op("SortData", &R::SortData);
}

}  // namespace rb
