/*
 * Adds the advert component type to the shared component registry.
 */
#include "ads/AdsComponents.h"

#include "ads/AdsManager.h"

namespace rb {

void RegisterAdsComponents() { ComponentRegistry::Get().Register<AdsManager>(); }

}  // namespace rb
