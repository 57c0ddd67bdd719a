/*
 * Fills the menu's rank button once from the game state, and the rank page anew at each opening.
 * The two use different numbers: the rank appears as text and as the button's progress, while the
 * level picks the tier and drives the page's bar. RankTier turns the level into an index from 0 to
 * 2 that selects picture, labels and header alike; a level of 0 or below leaves those as they are.
 * With no game data, both stop early.
 */
#include "ui/menu/RankPanel.h"

#include <string>

#include "platform/core/World.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "ui/menu/MenuUi.h"
#include "ui/menu/RankRules.h"

namespace rb {
namespace {

void Paint(const Ref<Text>& t, Color c) {
  if (Text* text = t.Get()) text->color = c;
}

// Gives null when the slider has no handle or the handle carries no image, so callers must test
// the result.
ImageGraphic* HandleImage(const Slider& s) {
  RectTransform* handle = s.handleRect.Get();
  return handle ? handle->gameObject().GetComponent<ImageGraphic>() : nullptr;
}

}  // namespace

void PlayerRankButton::Reflect(Fields<PlayerRankButton>& f) {
  using P = PlayerRankButton;
  f("gameData", &P::gameData)("rankBtn", &P::rankBtn)("rankSlider", &P::rankSlider)("rankTxt", &P::rankTxt)(
      "rankPanel", &P::rankPanel)("rankImg", &P::rankImg)("rankSprites", &P::rankSprites);
  f.Op("RankInfo", &P::RankInfo);
}

void PlayerRankButton::OnFirstFrame() {
  if (!gameData) gameData = FindGameData(world());
  if (!rankBtn) rankBtn = gameObject().GetComponent<Button>();
  OnClickOf(rankBtn, [this] { RankInfo(); });
  const GameData* g = gameData.Get();
  if (!g) return;
  if (Slider* s = rankSlider.Get()) s->SetValue(g->playerRankProgress, false);
  SetLabel(rankTxt, "RANK " + std::to_string(g->playerRank));
  const int tier = RankTier(g->playerLvl);
  // Tier -1, or a sprite list too short for the tier, keeps the picture already on the image.
  if (ImageGraphic* img = rankImg.Get(); img && tier >= 0 && static_cast<size_t>(tier) < rankSprites.size()) {
    img->sprite = rankSprites[static_cast<size_t>(tier)];
  }
}

void PlayerRankButton::RankInfo() { ShowObject(rankPanel, true); }

void RankPanel::Reflect(Fields<RankPanel>& f) {
  using R = RankPanel;
  f("gameData", &R::gameData)("rankSlider", &R::rankSlider)("headerTxt", &R::headerTxt)("logo1", &R::logo1)(
      "logo2", &R::logo2)("logo3", &R::logo3)("Text1", &R::Text1)("Text2", &R::Text2)("Text3", &R::Text3)(
      "Text11", &R::Text11)("Text22", &R::Text22)("Text33", &R::Text33)("yellow1", &R::yellow1)("yellow3", &R::yellow3)(
      "gray", &R::gray)("anchors", &R::anchors);
}

void RankPanel::OnEnable() {
  if (!gameData) gameData = FindGameData(world());
  const GameData* g = gameData.Get();
  if (!g) return;
  const int level = g->playerLvl;
  Slider* slider = rankSlider.Get();
  if (slider) slider->SetValue(static_cast<float>(level), false);
  const Ref<Text>* tierLabels[] = {&Text1, &Text2, &Text3};
  const Ref<Text>* secondLabels[] = {&Text11, &Text22, &Text33};
  const Ref<ImageGraphic>* logos[] = {&logo1, &logo2, &logo3};
  // Entering a tier: its label comes alive and the bar's handle steps aside.
  const int entered = level == 1 ? 0 : level == 50 ? 1 : level == 100 ? 2 : -1;
  // Only the exact levels 1, 50 and 100 get in here; level 51, for example, gives -1 and skips the
  // step.
  if (entered >= 0) {
    if (ImageGraphic* handle = slider ? HandleImage(*slider) : nullptr) {
      handle->SetEnabled(false);
      handle->gameObject().SetActive(false);
    }
    if (Text* t = tierLabels[entered]->Get()) {
      if (Animator* a = t->gameObject().GetComponent<Animator>()) a->SetEnabled(true);
    }
  }
  const int tier = RankTier(level);
  if (tier >= 0) {
    for (int k = 0; k < 3; ++k) {
      Paint(*tierLabels[k], k == tier ? yellow3 : gray);
      Paint(*secondLabels[k], k == tier ? yellow1 : gray);
    }
    if (ImageGraphic* handle = slider ? HandleImage(*slider) : nullptr) {
      if (const ImageGraphic* logo = logos[tier]->Get()) handle->sprite = logo->sprite;
    }
    SetLabel(headerTxt, RankTierHeader(tier) + std::to_string(g->playerRank));
  }
  // Mark k stands for level 10 × (k + 1) and lights only when the level is above it: at level 35
  // marks 0 to 2 turn yellow (30 < 35) and mark 3 does not (40 < 35 fails). Marks not passed keep
  // the colour they have.
  for (size_t k = 0; k < anchors.size() && k < 10; ++k) {
    ImageGraphic* mark = anchors[k].Get();
    if (mark && 10 * (static_cast<int>(k) + 1) < level) mark->color = yellow1;
  }
}

}  // namespace rb
