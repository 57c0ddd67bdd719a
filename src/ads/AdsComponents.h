#pragma once
namespace rb {

/// Registers AdsManager and HouseAdvertCanvas with the component registry. Safe to call more than once.
void RegisterAdsComponents();

}  // namespace rb
