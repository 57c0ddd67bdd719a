#pragma once
// What the game asks of the advertising service: is a rewarded video ready, and show one. The
// executable registers an implementation with Engine::SetService; with none registered, no
// advert is ever ready.
#include <string_view>

namespace rb {

class RewardedAdService {
 public:
  virtual ~RewardedAdService() = default;
  /// True when a rewarded advert is loaded and can be shown now.
  [[nodiscard]] virtual bool IsRewardedReady() const = 0;
  /// Shows a rewarded advert for `placement`; called only when IsRewardedReady said so.
  virtual void ShowRewarded(std::string_view placement) = 0;
};

}  // namespace rb
