#pragma once
namespace rb {

/// Registers AdsManager with the component registry. Safe to call more than once.
void RegisterAdsComponents();

}  // namespace rb
