/*
 * Pays out a finished match and moves the campaign on. The first frame binds the buttons, fills
 * the labels, adds the gems to GameData and starts the LevelUp routine. LevelUp and OnFrame then
 * work through enableLvlUp: the routine raises it, OnFrame pays level progress frame by frame and
 * clears it, and the routine goes on to the buttons, the campaign's advance and the save. The
 * stage selection lives in GameData, so Next only has to load what AdvanceStage has already
 * chosen.
 */
#include "ui/match/EndCanvas.h"

#include <string>

#include "fighter/RagdollPlayer.h"
#include "match/DirectorHelpers.h"
#include "match/MainScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/system/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"
#include "state/I18n.h"
#include "ui/match/GameCanvas.h"
#include "ui/match/ScreenHelpers.h"
#include "ui/match/ScreenRules.h"

namespace rb {

using director::EntryOf;
using director::RandomOf;
using director::SetShown;
using screen::SetText;
using screen::ShowButton;
using screen::ShowLabel;
namespace rules = screen_rules;

namespace {
const Color kClearedColor{0.36f, 0.87f, 0.42f, 1.0f};
const Color kFailedColor{1.0f, 0.35f, 0.37f, 1.0f};
const Color kNextStageTint{145.0f / 255.0f, 200.0f / 255.0f, 1.0f, 1.0f};
constexpr int kStageFinishedSound = 2;

void SetInteractable(const Ref<Button>& b, bool on) {
  if (Button* button = b.Get()) button->interactable = on;
}
}  // namespace

GameData* EndCanvas::Data() const {
  const MainScript* m = mainScript.Get();
  return m ? m->gameData.Get() : nullptr;
}

int EndCanvas::UserScore() const {
  const MainScript* m = mainScript.Get();
  if (!m) return 0;
  // A fallen campaign fighter may be gone already; its score was kept on the director.
  if (const RagdollPlayer* u = m->mainRP.Get()) return u->score;
  return m->playerScore;
}

void EndCanvas::OnFirstFrame() {
  if (!mainScript) mainScript = screen::FindDirector(world());
  MainScript* m = mainScript.Get();
  GameData* g = Data();
  if (!m || !g) return;
  if (const GameCanvas* canvas = m->gameCanvas.Get()) SetShown(canvas->mainCanvas, false);
  screen::Bind(*this, endButton, &EndCanvas::End);
  screen::Bind(*this, retryButton, &EndCanvas::Retry);
  screen::Bind(*this, nextButton, &EndCanvas::Next);
  screen::Bind(*this, bonusButton, &EndCanvas::GetBonus);
  screen::Bind(*this, playPvpButton, &EndCanvas::PlayPVP);

  const int s = g->selectedStage;
  const int l = g->selectedLevel;
  const int n = EntryOf(g->stageLength, s, 0);
  // The bar must hold its starting value before PlaceBossMarkers runs, which compares the markers
  // with it.
  if (Slider* bar = slider.Get()) bar->SetValue(rules::StageBarBefore(l, n), false);
  SetText(sliderTxt1, std::to_string(s));
  SetText(sliderTxt2, std::to_string(s + 1));
  RandomizeBonus();

  SetText(headerTxt, I18n::Translate("STAGE") + " " + std::to_string(s) + "-" + std::to_string(l));
  if (m->win) {
    SetText(headerTxt2, I18n::Translate("CLEARED"));
    if (Text* t = headerTxt2.Get()) t->color = kClearedColor;
    SetText(goldTxt, "1");
    newSliderVal = rules::StageBarAfter(l, n);
  } else {
    SetText(headerTxt2, I18n::Translate("FAILED"));
    if (Text* t = headerTxt2.Get()) t->color = kFailedColor;
    SetText(goldTxt, "0");
    // After a defeat the target equals the present value, so the test in OnFrame (value <
    // newSliderVal) fails and the bar stays where it is.
    newSliderVal = slider ? slider->value : 0.0f;
  }
  PlaceBossMarkers(n);

  // GameData gets the whole amount at once, while the label starts at 0 and OnFrame counts it up.
  // This screen stores it only with the SaveGame at the end of LevelUp.
  gemCount = rules::GemsForScore(UserScore());
  SetText(gemTxt, "0");
  g->gemCount += gemCount;
  StartRoutine(LevelUp());
}

// Expects the number of levels in the stage. A marker without a position from BossMarkerAt is
// hidden; one the bar has already reached takes the fill's colour, or keeps its own if there is no
// fill image.
void EndCanvas::PlaceBossMarkers(int n) {
  const Slider* bar = slider.Get();
  const RectTransform* fill = bar ? bar->fillRect.Get() : nullptr;
  const ImageGraphic* fillImage = fill ? fill->gameObject().GetComponent<ImageGraphic>() : nullptr;
  const float value = bar ? bar->value : 0.0f;
  const Ref<ImageGraphic>* markers[] = {&s1, &s2, &s3};
  for (int k = 0; k < 3; ++k) {
    ImageGraphic* marker = markers[k]->Get();
    if (!marker) continue;
    const std::optional<float> at = rules::BossMarkerAt(k, n);
    marker->gameObject().SetActive(at.has_value());
    if (!at) continue;
    if (RectTransform* rt = marker->gameObject().GetComponent<RectTransform>())
      rt->SetAnchoredPosition(Vec2(*at, rt->anchoredPosition.y));
    if (fillImage && rules::MarkerReached(*at, value)) marker->color = fillImage->color;
  }
}

// A draw of 0 or 1 offers a weapon, 2 or 3 a skin, the rest an item. An empty list does not pass
// the draw to the other trial kind: with r = 0 and no weapon left, the skin branch still wants 2
// or 3, so an item is offered. pendingReward and tempNo record the offer.
void EndCanvas::RandomizeBonus() {
  GameData* g = Data();
  if (!g) return;
  const int r = GlobalRandom().Range(0, 5);
  ImageGraphic* image = bonusImage.Get();
  if ((r == 0 || r == 1) && !g->notOwnedBonusWeapon.empty()) {
    g->pendingReward = "tryWeapon";
    g->tempNo = RandomOf(g->notOwnedBonusWeapon);
    if (image) image->sprite = EntryOf(g->weaponSprites, g->tempNo, GameData::Picture{});
    SetText(bonusText, I18n::Translate("TRY"));
  } else if ((r == 2 || r == 3) && !g->notOwnedBonusSkin.empty()) {
    g->pendingReward = "trySkin";
    g->tempNo = RandomOf(g->notOwnedBonusSkin);
    if (image) image->sprite = EntryOf(g->skinSprites, g->tempNo, GameData::Picture{});
    SetText(bonusText, I18n::Translate("TRY"));
  } else {
    g->pendingReward = "freeItems";
    g->tempNo = RandomOf(g->unlockedItem);
    if (image) image->sprite = EntryOf(g->itemSprites, g->tempNo, GameData::Picture{});
    SetText(bonusText, I18n::Translate("GET 3X"));
  }
}

// The buttons and the result label are hidden for 0.5 s, then the result appears and progress is
// paid; the menu button follows, and 0.25 s later next or retry.
Routine EndCanvas::LevelUp() {
  exp = rules::ExpForScore(UserScore());
  ShowButton(retryButton, false);
  ShowButton(endButton, false);
  ShowButton(nextButton, false);
  ShowLabel(stageUnlockedTxt, false);
  ShowLabel(headerTxt2, false);
  SetShown(lvlUpIcon, false);
  co_await WaitSeconds{0.5f};
  ShowLabel(headerTxt2, true);
  SetShown(lvlUpIcon, true);
  // Hands over to OnFrame, which clears the flag once exp is used up; the loop below looks every
  // 0.1 s. With exp at 0 the next OnFrame clears it straight away.
  enableLvlUp = true;
  while (enableLvlUp) co_await WaitSeconds{0.1f};
  SetShown(lvlUpIcon, false);
  ShowButton(endButton, true);
  co_await WaitSeconds{0.25f};
  // Looked up after the waits, as either may have gone in the meantime; the routine then ends
  // unsaved and saved_ stays false.
  MainScript* m = mainScript.Get();
  GameData* g = Data();
  if (!m || !g) co_return;
  const int s = g->selectedStage;
  const int l = g->selectedLevel;
  const int n = EntryOf(g->stageLength, s, 0);
  if (m->win) {
    ShowButton(nextButton, true);
    // A daily quest is played on a random stage: it advances no campaign.
    if (g->selectedMode != 4) AdvanceStage(*g, s, l, n);
  } else {
    ShowButton(retryButton, true);
  }
  // Saving comes after AdvanceStage, so the new selection is stored together with the gems and the
  // progress.
  g->SaveGame();
  saved_ = true;
}

// Records a won level and selects the one to play next. Only a level above the recorded count
// raises it: in a stage of 10 with 9 complete, winning level 10 gives 10 and the stage is
// announced, while replaying level 3 leaves 9 and just selects level 4.
void EndCanvas::AdvanceStage(GameData& g, int s, int l, int n) {
  if (s < 0 || s >= static_cast<int>(g.stageComplete.size())) return;
  int& complete = g.stageComplete[static_cast<size_t>(s)];
  if (complete < l) {
    complete += 1;
    if (complete == n) {
      if (AudioSource* source = g.gameObject().GetComponent<AudioSource>(); source && g.notification.size() > kStageFinishedSound)
        source->PlayOneShot(g.notification[kStageFinishedSound]);
      ShowLabel(stageUnlockedTxt, true);
      g.stageNotification.push_back(s);
      if (s == 1) SetShown(pvpUnlockPanel, true);
    }
  }
  if (l < n) {
    g.selectedLevel = l + 1;
    return;
  }
  Text* caption = nullptr;
  if (Button* next = nextButton.Get(); next && next->gameObject().Child(0))
    caption = next->gameObject().Child(0)->GetComponent<Text>();
  if (caption) caption->SetText(I18n::Translate("NEXT CAMPAIGN"));
  if (ImageGraphic* img = nextStageImg.Get()) img->color = kNextStageTint;
  SetShown(nextStageHighlight, true);
  // stageUnlock is indexed by stage number: with 6 entries the last stage is 5, so winning its
  // last level finds no entry 6 and the selection stays on 5.
  if (s + 1 == static_cast<int>(g.stageUnlock.size())) {
    SetInteractable(nextButton, false);
    SetInteractable(bonusButton, false);
    // OnFrame sets the bonus button from the advert's state on each frame; without this flag it
    // would enable the button again.
    bonusLocked_ = true;
    if (caption) caption->SetText(I18n::Translate("COMING SOON!!"));
    return;
  }
  g.resetMusic = 1;
  g.stageUnlock[static_cast<size_t>(s + 1)] = 1;
  g.selectedStage = s + 1;
  g.tempStage1 += 1;
  g.selectedLevel = 1;
}

void EndCanvas::OnFrame() {
  GameData* g = Data();
  if (!g) return;
  const float dt = engine().time().DeltaTime();
  if (enableLvlUp) {
    if (exp > 0.0f) {
      progressPaid_ += screen::PayLevelProgress(*g, exp, dt);
    } else {
      // The progress is spent: this releases the waiting LevelUp routine and lets the stage bar
      // start sliding in this same frame.
      enableLvlUp = false;
      startSlide = true;
    }
  }
  if (Slider* bar = slider.Get(); bar && startSlide && bar->value < newSliderVal)
    bar->SetValue(rules::StageBarStep(bar->value, newSliderVal, dt), false);
  if (shownGems_ != gemCount) {
    shownGems_ = rules::CountUpStep(shownGems_, gemCount);
    SetText(gemTxt, std::to_string(shownGems_));
  }
  if (!bonusLocked_) SetInteractable(bonusButton, screen::AdvertReady(mainScript.Get()));
}

// LevelUp shows the menu button at least 0.25 s before it saves, so saved_ keeps that button from
// being returned during the gap.
Button* EndCanvas::ForwardButton() const {
  if (Button* next = screen::IfUp(nextButton)) return next;
  if (Button* retry = screen::IfUp(retryButton)) return retry;
  // Past the last stage there is nothing next: the menu is the way on.
  return saved_ ? screen::IfUp(endButton) : nullptr;
}

void EndCanvas::End() {
  if (MainScript* m = mainScript.Get()) m->MainMenu();
}

void EndCanvas::Retry() {
  if (MainScript* m = mainScript.Get()) m->ReloadScene();
}

void EndCanvas::Next() {
  if (GameData* g = Data()) g->LoadLevel();
}

void EndCanvas::GetBonus() { screen::AskForAdvert(mainScript.Get(), "rewardedVideo"); }

void EndCanvas::BonusClaimed() {
  bonusLocked_ = true;
  SetInteractable(endButton, false);
  SetInteractable(bonusButton, false);
  if (Button* b = bonusButton.Get()) SetShown(b->gameObject().Child(4), true);
}

void EndCanvas::PlayPVP() {
  GameData* g = Data();
  if (!g) return;
  g->selectedStage = 1;
  g->selectedMode = 2;
  g->LoadLevel();
}

void EndCanvas::Reflect(Fields<EndCanvas>& f) {
  using E = EndCanvas;
  // The private members saved_, bonusLocked_, progressPaid_ and shownGems_ are not listed here;
  // they begin from their defaults in the class.
  f("mainScript", &E::mainScript)("retryButton", &E::retryButton)("nextButton", &E::nextButton)("endButton", &E::endButton)(
      "bonusButton", &E::bonusButton)("playPvpButton", &E::playPvpButton)("bonusImage", &E::bonusImage)(
      "bonusText", &E::bonusText)("nextStageImg", &E::nextStageImg)("nextStageHighlight", &E::nextStageHighlight)(
      "gemCount", &E::gemCount)("headerTxt", &E::headerTxt)("headerTxt2", &E::headerTxt2)("goldTxt", &E::goldTxt)(
      "gemTxt", &E::gemTxt)("stageUnlockedTxt", &E::stageUnlockedTxt)("lvlUpIcon", &E::lvlUpIcon)(
      "pvpUnlockPanel", &E::pvpUnlockPanel)("startSlide", &E::startSlide)("slider", &E::slider)(
      "sliderTxt1", &E::sliderTxt1)("sliderTxt2", &E::sliderTxt2)("newSliderVal", &E::newSliderVal)("s1", &E::s1)(
      "s2", &E::s2)("s3", &E::s3)("enableLvlUp", &E::enableLvlUp)("exp", &E::exp);
  f.Op("End", &E::End);
  f.Op("Retry", &E::Retry);
  f.Op("Next", &E::Next);
  f.Op("GetBonus", &E::GetBonus);
  f.Op("PlayPVP", &E::PlayPVP);
  f.Op("BonusClaimed", &E::BonusClaimed);
}

}  // namespace rb
