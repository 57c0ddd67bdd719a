#pragma once
// What the game asks of an advertising service that shows rewarded video adverts. The executable
// registers one implementation with Engine::SetService<RewardedAdService>; with none registered
// no advert is ever ready. Events reach the handler on the main thread, during a frame.
#include <functional>
#include <string>
#include <string_view>

namespace rb {

/// The build's configuration of the service, set before it is initialised.
struct AdServiceConfig {
  /// Ask the user for consent to personalised adverts on the first initialise of a profile.
  bool privacyConsentDialog = false;
};

enum class RewardedAdEvent { Shown, Closed, RewardEarned, Error };

/// What went wrong, for Error events; empty text otherwise.
struct AdError {
  std::string message;
};

using RewardedAdHandler = std::function<void(RewardedAdEvent, const AdError&)>;

/// "Shown", "Closed", "RewardEarned", "Error" (for the log).
std::string_view RewardedAdEventName(RewardedAdEvent event);

class RewardedAdService {
 public:
  virtual ~RewardedAdService() = default;
  virtual void Configure(const AdServiceConfig& config) = 0;
  /// Starts loading adverts (and asks for consent when configured to and not yet answered).
  virtual void Initialize() = 0;
  /// Replaces the handler of rewarded-advert events.
  virtual void SetRewardedHandler(RewardedAdHandler handler) = 0;
  /// True when a rewarded advert is loaded and can be shown now.
  [[nodiscard]] virtual bool IsRewardedLoaded() const = 0;
  /// Shows a rewarded advert for `placement`; without a loaded one it reports an Error event.
  virtual void ShowRewarded(std::string_view placement) = 0;
};

/// The service of a build without adverts: nothing is ever loaded, so nothing is ever shown.
class NoAdService final : public RewardedAdService {
 public:
  void Configure(const AdServiceConfig&) override {}
  void Initialize() override {}
  void SetRewardedHandler(RewardedAdHandler) override {}
  [[nodiscard]] bool IsRewardedLoaded() const override { return false; }
  void ShowRewarded(std::string_view) override {}
};

}  // namespace rb
