/*
 * Maps each advert event to a fixed name, with "Unknown" for a value outside the enum.
 */
#include "platform/adverts/RewardedAdService.h"

namespace rb {

std::string_view RewardedAdEventName(RewardedAdEvent event) {
  switch (event) {
    case RewardedAdEvent::Shown: return "Shown";
    case RewardedAdEvent::Closed: return "Closed";
    case RewardedAdEvent::RewardEarned: return "RewardEarned";
    case RewardedAdEvent::Error: return "Error";
  }
  return "Unknown";
}

}  // namespace rb
