#pragma once
// The game's own advertising service: "adverts" are full-screen showcases of the game's content
// that the game draws itself (see ads/HouseAdvertCanvas), so nothing leaves the device. An advert
// runs for kCountdownSeconds of real time (the virtual clock in headless runs), then earns its
// reward and closes itself kLingerSeconds later; the close button ends it earlier without a
// reward. Events: Shown, then RewardEarned and Closed, or Shown and Closed when closed early.
// The next advert is loaded kReloadSeconds after each one ends.
//
// The privacy consent question is asked on the first initialise of a profile when configured to
// and when someone can answer (not in headless runs); the answer is kept in the preferences store
// under kConsentKey. Either answer still shows house adverts, which collect nothing.
#include <string>

#include "platform/adverts/RewardedAdService.h"
#include "platform/core/Engine.h"

namespace rb {

class HouseAdService final : public EngineSystem, public RewardedAdService {
 public:
  static constexpr float kCountdownSeconds = 5.0f;
  static constexpr float kLingerSeconds = 1.0f;
  static constexpr float kReloadSeconds = 2.0f;
  static constexpr const char* kConsentKey = "adConsent";
  enum class Consent { Unasked = 0, Accepted = 1, Declined = 2 };

  /// What the next advert does at its end: tests use the other outcomes to show what the game
  /// does with a failing service or with a reward reported after the advert closed.
  enum class Outcome { Normal, Error, RewardAfterClose };

  /// The advert on screen.
  struct Showing {
    std::string placement;
    float secondsLeft = 0;  ///< of the countdown
    bool rewarded = false;
    int serial = 0;  ///< counts the adverts shown, so a presenter sees a new one begin
  };

  /// `canAskConsent`: a user is there to answer (windowed runs).
  HouseAdService(Engine& engine, bool canAskConsent);

  // ---- RewardedAdService ----
  void Configure(const AdServiceConfig& config) override { config_ = config; }
  void Initialize() override;
  void SetRewardedHandler(RewardedAdHandler handler) override { handler_ = std::move(handler); }
  [[nodiscard]] bool IsRewardedLoaded() const override { return loaded_; }
  void ShowRewarded(std::string_view placement) override;

  /// Counts the advert down on real time and reloads after it.
  void AfterFrameCalls(float dt) override;

  /// The close button: ends the advert on screen (without its reward while counting down).
  void Close();
  /// The advert on screen, or null.
  [[nodiscard]] const Showing* Current() const { return showing_ ? &current_ : nullptr; }
  void SetNextOutcome(Outcome outcome) { nextOutcome_ = outcome; }

  /// True while the consent question waits for an answer.
  [[nodiscard]] bool ConsentPending() const { return consentPending_; }
  /// Saves the answer and closes the question.
  void AnswerConsent(bool accepted);
  /// Asks the consent question again (the settings' privacy choice, tests).
  void AskConsent() { consentPending_ = true; }
  [[nodiscard]] Consent ConsentGiven() const;

 private:
  void Emit(RewardedAdEvent event, std::string error = {});
  void End();

  Engine& engine_;
  bool canAskConsent_;
  AdServiceConfig config_;
  RewardedAdHandler handler_;
  bool initialized_ = false;
  bool loaded_ = false;
  float reloadIn_ = -1;  ///< seconds until the next advert is loaded; negative: none coming
  bool showing_ = false;
  Showing current_;
  float lingerIn_ = 0;
  Outcome outcome_ = Outcome::Normal;
  Outcome nextOutcome_ = Outcome::Normal;
  bool consentPending_ = false;
};

}  // namespace rb
