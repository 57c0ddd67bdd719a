#pragma once
// What a house advert shows: one of the entries the player can still get, taken in turn from
// the locked skins, the locked weapons and the closed stages, with its name and how to open it.
#include <string>

#include "state/GameData.h"

namespace rb {

struct Showcase {
  std::string kind;  ///< "NEW SKIN", "NEW WEAPON", "NEW ARENA"; empty when everything is open
  std::string name;
  std::string howToUnlock;
  GameData::Picture picture;
};

/// The showcase of the advert numbered `serial`: adverts take turns between the three kinds
/// (skipping a kind with nothing locked) and walk through each kind's locked entries.
[[nodiscard]] Showcase ChooseShowcase(const GameData& g, int serial);

}  // namespace rb
