/*
 * Turns the per-weapon counts into JSON for the report.
 */
#include "weapons/ShotTally.h"

namespace rb {

nlohmann::json ShotTally::ToJson() const {
  // An explicit object, so an empty tally gives {} and not null.
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [name, c] : counts_) {
    out[name] = {{"shots", c.shots}, {"hits", c.hits},
                 {"hitShare", c.shots > 0 ? static_cast<double>(c.hits) / c.shots : 0.0}};
  }
  return out;
}

}  // namespace rb
