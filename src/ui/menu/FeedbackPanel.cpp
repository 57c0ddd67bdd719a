/*
 * Runs the star rating prompt and, as a separate component, a panel that saves the game state when
 * one of its lists changes. The prompt's buttons are hooked up once at creation, while each
 * enabling clears the earlier choice. Picking a star repaints the row and reveals the rate button;
 * Rate then stores the answer, opens the store page or thanks the player, and hides the prompt.
 */
#include "ui/menu/FeedbackPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/system/AppServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "ui/menu/MenuUi.h"
#include "ui/menu/SettingPanel.h"

namespace rb {
namespace {

constexpr Color kLit{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kGray{0.5f, 0.5f, 0.5f, 1.0f};


}  // namespace

void FeedbackPanel::Reflect(Fields<FeedbackPanel>& f) {
  using F = FeedbackPanel;
  f("rateBtn", &F::rateBtn)("laterBtn", &F::laterBtn)("isFiveStar", &F::isFiveStar)("gameData", &F::gameData)(
      "star1", &F::star1)("star2", &F::star2)("star3", &F::star3)("star4", &F::star4)("star5", &F::star5)(
      "tapTxt", &F::tapTxt)("rateGameBtn", &F::rateGameBtn);
  f.Op("Star1", &F::Star1).Op("Star2", &F::Star2).Op("Star3", &F::Star3).Op("Star4", &F::Star4).Op("Star5", &F::Star5).Op(
      "Rate", &F::Rate);
}

void FeedbackPanel::OnCreate() {
  if (!gameData) gameData = FindGameData(world());
  OnClickOf(rateBtn, [this] { Rate(); });
  OnClickOf(star1, [this] { Star1(); });
  OnClickOf(star2, [this] { Star2(); });
  OnClickOf(star3, [this] { Star3(); });
  OnClickOf(star4, [this] { Star4(); });
  OnClickOf(star5, [this] { Star5(); });
}

// The rate button stays hidden until a star is picked, so it can't be pressed with no stars
// chosen.
void FeedbackPanel::OnEnable() {
  ShowOwner(tapTxt, true);
  ShowOwner(rateBtn, false);
  ShowOwner(laterBtn, false);
  for (const Ref<Button>* s : {&star1, &star2, &star3, &star4, &star5}) TintButton(*s, kGray);
  isFiveStar = false;
}

void FeedbackPanel::Star(int n) {
  const Ref<Button>* stars[] = {&star1, &star2, &star3, &star4, &star5};
  // Repaints all five, so a lower second choice also dims stars: going from 5 to 3 leaves the
  // first three lit, and isFiveStar turns false again.
  for (int k = 0; k < 5; ++k) TintButton(*stars[k], k < n ? kLit : kGray);
  isFiveStar = n == 5;
  ShowOwner(tapTxt, false);
  ShowOwner(rateBtn, true);
  ShowOwner(laterBtn, true);
}

void FeedbackPanel::Rate() {
  GameData* g = gameData.Get();
  if (!g) return;
  // Recorded and saved before any link is tried, so the rating counts even when no store page
  // opens.
  g->feedbackSent = kRated;
  g->SaveGame();
  if (isFiveStar) {
    AppServices* app = engine().Service<AppServices>();
    // Stays false when the app services are missing, which leads to the same no-link message as a
    // link that fails to open.
    bool opened = false;
    if (app) {
      const LinkSettings& l = app->Links();
      // The phone's store app first; a desktop cannot take "market://" and gets the web page.
      const std::string market = l.androidStoreId.empty() ? "" : "market://details?id=" + l.androidStoreId;
      opened = g->isIOS ? app->OpenFirst({l.iosStoreLink}) : app->OpenFirst({market, l.androidStoreWeb});
    }
    if (!opened) NotifyPlayer(*g, SettingPanel::kNoLinkText);
  } else {
    NotifyPlayer(*g, kThanksText);
  }
  gameObject().SetActive(false);
  if (Button* b = rateGameBtn.Get()) b->interactable = false;
}

void CustomizePanel::Reflect(Fields<CustomizePanel>& f) {
  using C = CustomizePanel;
  f("gameData", &C::gameData)("modedd", &C::modedd)("skindd", &C::skindd)("weapondd", &C::weapondd)("grounddd", &C::grounddd);
}

void CustomizePanel::OnFirstFrame() {
  if (!gameData) gameData = FindGameData(world());
  for (const Ref<Dropdown>* list : {&modedd, &skindd, &weapondd, &grounddd}) {
    if (Dropdown* d = list->Get()) {
      // The new value is ignored, as the change only triggers a save. The game state is looked up
      // through the reference at that moment, and nothing happens when it is empty.
      d->onValueChanged.Add([this](int) {
        if (GameData* g = gameData.Get()) g->SaveGame();
      });
    }
  }
}

}  // namespace rb
