/*
 * Empties a path for refilling, and measures it by adding up the straight segments between
 * neighbouring corners.
 */
#include "platform/navigation/NavPath.h"

#include <glm/geometric.hpp>

namespace rb {

void NavPath::Clear() {
  status = NavPathStatus::Invalid;
  corners.clear();
}

float NavPath::Length() const {
  float total = 0.0f;
  for (std::size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
  return total;
}

}  // namespace rb
