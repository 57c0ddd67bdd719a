/*
 * Makes both advert components known to the one registry that ComponentRegistry::Get() returns.
 */
#include "ads/AdsComponents.h"

#include "ads/AdsManager.h"
#include "ads/HouseAdvertCanvas.h"

namespace rb {

void RegisterAdsComponents() {
  ComponentRegistry::Get().Register<AdsManager>();
  ComponentRegistry::Get().Register<HouseAdvertCanvas>();
}

}  // namespace rb
