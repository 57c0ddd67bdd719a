/*
 * Runs an advert through loading, loaded, showing and lingering, then back to loading.
 * ShowRewarded starts one and AfterFrameCalls moves it on by unscaled time, so slowing or pausing
 * game time does not hold it up. State changes come before the matching event, because the handler
 * runs inside the call and may query the service. The consent question runs beside this and does
 * not hold back loading.
 */
#include "platform/adverts/HouseAdService.h"

#include "platform/core/Log.h"
#include "platform/prefs/PreferencesStore.h"

namespace rb {

namespace {
constexpr const char* kLogTag = "adverts";
}

HouseAdService::HouseAdService(Engine& engine, bool canAskConsent) : engine_(engine), canAskConsent_(canAskConsent) {}

void HouseAdService::Initialize() {
  // A repeated call must not restart the reload countdown or reopen the consent question.
  if (initialized_) return;
  initialized_ = true;
  reloadIn_ = kReloadSeconds;
  if (config_.privacyConsentDialog && canAskConsent_ && ConsentGiven() == Consent::Unasked) consentPending_ = true;
}

HouseAdService::Consent HouseAdService::ConsentGiven() const {
  const PreferencesStore* store = engine_.Service<PreferencesStore>();
  const int v = store ? store->GetInt(kConsentKey) : 0;
  // With no store, or a stored number that is neither answer, the question counts as unasked.
  if (v == static_cast<int>(Consent::Accepted)) return Consent::Accepted;
  if (v == static_cast<int>(Consent::Declined)) return Consent::Declined;
  return Consent::Unasked;
}

void HouseAdService::AnswerConsent(bool accepted) {
  consentPending_ = false;
  if (PreferencesStore* store = engine_.Service<PreferencesStore>()) {
    const Consent c = accepted ? Consent::Accepted : Consent::Declined;
    if (!store->SetInt(kConsentKey, static_cast<int>(c)))
      LogWarning(kLogTag, "the consent answer could not be saved; it will be asked again");
  }
}

void HouseAdService::ShowRewarded(std::string_view placement) {
  // A refused request leaves the loaded advert and the chosen next outcome untouched.
  if (!loaded_ || showing_) {
    Emit(RewardedAdEvent::Error, showing_ ? "an advert is already on screen" : "no advert is loaded");
    return;
  }
  loaded_ = false;
  // The exchange puts Normal back, so a chosen outcome applies to one advert only.
  outcome_ = std::exchange(nextOutcome_, Outcome::Normal);
  if (outcome_ == Outcome::Error) {
    reloadIn_ = kReloadSeconds;
    Emit(RewardedAdEvent::Error, "the house advert failed to start");
    return;
  }
  showing_ = true;
  current_.placement = std::string(placement);
  current_.secondsLeft = kCountdownSeconds;
  current_.rewarded = false;
  ++current_.serial;
  Emit(RewardedAdEvent::Shown);
}

void HouseAdService::AfterFrameCalls(float) {
  const float dt = engine_.time().UnscaledDeltaTime();
  if (!showing_) {
    // The countdown stops once it falls below zero, so loaded_ is set once per reload and a
    // negative reloadIn_ stays idle.
    if (reloadIn_ >= 0 && (reloadIn_ -= dt) < 0) loaded_ = true;
    return;
  }
  if (!current_.rewarded) {
    current_.secondsLeft -= dt;
    if (current_.secondsLeft > 0) return;
    current_.secondsLeft = 0;
    current_.rewarded = true;
    // Ending first makes the handler receive Closed before RewardEarned, the reverse of the normal
    // order.
    if (outcome_ == Outcome::RewardAfterClose) {
      End();
      Emit(RewardedAdEvent::RewardEarned);
      return;
    }
    lingerIn_ = kLingerSeconds;
    Emit(RewardedAdEvent::RewardEarned);
    return;
  }
  if ((lingerIn_ -= dt) <= 0) End();
}

void HouseAdService::Close() {
  if (showing_) End();
}

void HouseAdService::End() {
  // Cleared before Closed goes out, so Current() is already null when the handler runs.
  showing_ = false;
  reloadIn_ = kReloadSeconds;
  Emit(RewardedAdEvent::Closed);
}

void HouseAdService::Emit(RewardedAdEvent event, std::string error) {
  if (handler_) handler_(event, AdError{std::move(error)});
}

}  // namespace rb
