/*
 * Follows the house advertising service by polling it: OnFrame reads whether consent is pending
 * and which advert is current, and shows or hides the two panels to match. A new advert serial
 * refills the picture and texts through ChooseShowcase, while the countdown, the hint and the turn
 * are updated on every frame the advert is up. Buttons and scripted operations only pass a request
 * to the service, so the panels change when a later OnFrame sees its new state.
 */
#include "ads/HouseAdvertCanvas.h"

#include <cmath>

#include "ads/HouseShowcase.h"
#include "platform/adverts/HouseAdService.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageGraphic.h"
#include "platform/ui/Text.h"
#include "state/GameData.h"

namespace rb {

namespace {

// Acts only when the state differs, so OnFrame can call it every frame without repeating
// SetActive.
void SetShown(const Ref<GameObject>& o, bool shown) {
  if (GameObject* g = o.Get(); g && g->ActiveSelf() != shown) g->SetActive(shown);
}

void SetLabel(const Ref<Text>& label, std::string_view text) {
  if (Text* t = label.Get()) t->SetText(text);
}

template <class F>
void OnClick(const Ref<Button>& button, F&& f) {
  if (Button* b = button.Get()) b->onClick.Add(std::forward<F>(f));
}

constexpr const char* kCountingHint = "STAY UNTIL ZERO FOR YOUR REWARD";
constexpr const char* kRewardedHint = "REWARD EARNED!";

}  // namespace

void HouseAdvertCanvas::Reflect(Fields<HouseAdvertCanvas>& f) {
  using H = HouseAdvertCanvas;
  f("advertPanel", &H::advertPanel)("pictureImg", &H::pictureImg)("kindTxt", &H::kindTxt)("nameTxt", &H::nameTxt)(
      "unlockTxt", &H::unlockTxt)("countdownTxt", &H::countdownTxt)("hintTxt", &H::hintTxt)("closeBtn", &H::closeBtn)(
      "consentPanel", &H::consentPanel)("acceptBtn", &H::acceptBtn)("declineBtn", &H::declineBtn)(
      "turnSpeed", &H::turnSpeed)("gameData", &H::gameData)("shownSerial", &H::shownSerial)("turn", &H::turn);
  f.Op("Close", &H::Close)
      .Op("AcceptConsent", &H::AcceptConsent)
      .Op("DeclineConsent", &H::DeclineConsent)
      .Op("AskConsent", &H::AskConsent)
      .Op("FailNextAdvert", &H::FailNextAdvert)
      .Op("RewardNextAfterClose", &H::RewardNextAfterClose);
}

void HouseAdvertCanvas::OnFirstFrame() {
  if (GameObject* o = world().FindWithTag(GameData::kTag)) gameData = o->GetComponent<GameData>();
  // The handlers capture a Ref instead of `this` and resolve it at each click, so a click that
  // finds no canvas does nothing.
  const Ref<HouseAdvertCanvas> self(this);
  OnClick(closeBtn, [self] { if (HouseAdvertCanvas* c = self.Get()) c->Close(); });
  OnClick(acceptBtn, [self] { if (HouseAdvertCanvas* c = self.Get()) c->AcceptConsent(); });
  OnClick(declineBtn, [self] { if (HouseAdvertCanvas* c = self.Get()) c->DeclineConsent(); });
}

void HouseAdvertCanvas::OnFrame() {
  const HouseAdService* service = Service();
  SetShown(consentPanel, service && service->ConsentPending());
  const HouseAdService::Showing* advert = service ? service->Current() : nullptr;
  SetShown(advertPanel, advert != nullptr);
  if (!advert) return;
  // Filling once per serial keeps the same entry on screen for the whole advert, even if the
  // unlocks change meanwhile.
  if (advert->serial != shownSerial) {
    shownSerial = advert->serial;
    turn = 0;
    Fill(advert->serial);
  }
  // Rounded up, so 4.2 seconds left reads 5 and zero appears only when no time is left.
  SetLabel(countdownTxt, std::to_string(static_cast<int>(std::ceil(advert->secondsLeft))));
  SetLabel(hintTxt, advert->rewarded ? kRewardedHint : kCountingHint);
  // A card turning on its upright: the picture narrows to its edge and widens again.
  turn = std::fmod(turn + turnSpeed * engine().time().UnscaledDeltaTime(), 360.0f);
  if (ImageGraphic* img = pictureImg.Get()) {
    // At 60 degrees the width is 0.5. Near 90 the cosine reaches zero, where the 0.05 floor keeps
    // a sliver visible; abs stops the picture from mirroring between 90 and 270.
    const float width = std::cos(turn * 3.14159265f / 180.0f);
    img->gameObject().transform().SetLocalScale(Vec3(std::max(std::abs(width), 0.05f), 1, 1));
  }
}

void HouseAdvertCanvas::Fill(int serial) {
  const GameData* g = gameData.Get();
  // Without a game state the empty Showcase blanks the texts, so nothing from an earlier advert
  // remains.
  const Showcase s = g ? ChooseShowcase(*g, serial) : Showcase{};
  SetLabel(kindTxt, s.kind);
  SetLabel(nameTxt, s.name);
  SetLabel(unlockTxt, s.howToUnlock);
  if (ImageGraphic* img = pictureImg.Get()) img->sprite = s.picture;
}

void HouseAdvertCanvas::Close() {
  if (HouseAdService* s = Service()) s->Close();
}
void HouseAdvertCanvas::AcceptConsent() {
  if (HouseAdService* s = Service()) s->AnswerConsent(true);
}
void HouseAdvertCanvas::DeclineConsent() {
  if (HouseAdService* s = Service()) s->AnswerConsent(false);
}
void HouseAdvertCanvas::AskConsent() {
  if (HouseAdService* s = Service()) s->AskConsent();
}
void HouseAdvertCanvas::FailNextAdvert() {
  if (HouseAdService* s = Service()) s->SetNextOutcome(HouseAdService::Outcome::Error);
}
void HouseAdvertCanvas::RewardNextAfterClose() {
  if (HouseAdService* s = Service()) s->SetNextOutcome(HouseAdService::Outcome::RewardAfterClose);
}

// Looked up on each call, not cached; the result may be null, so callers test it first.
HouseAdService* HouseAdvertCanvas::Service() const { return engine().Service<HouseAdService>(); }

}  // namespace rb
