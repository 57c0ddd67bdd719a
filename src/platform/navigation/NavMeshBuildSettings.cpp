#include "platform/navigation/NavMeshBuildSettings.h"

#include <cmath>

namespace rb {

namespace {

bool IsPositive(float v) { return std::isfinite(v) && v > 0.0f; }

}  // namespace

std::string NavMeshBuildSettings::Validate() const {
  if (!std::isfinite(agentRadius) || agentRadius < 0.0f) return "agentRadius must be finite and >= 0";
  if (!IsPositive(agentHeight)) return "agentHeight must be finite and > 0";
  if (!std::isfinite(agentMaxClimb) || agentMaxClimb < 0.0f) return "agentMaxClimb must be finite and >= 0";
  if (!std::isfinite(agentMaxSlope) || agentMaxSlope < 0.0f || agentMaxSlope >= 90.0f)
    return "agentMaxSlope must lie in [0, 90) degrees";
  if (!IsPositive(cellSize)) return "cellSize must be finite and > 0";
  if (!IsPositive(cellHeight)) return "cellHeight must be finite and > 0";
  if (!IsPositive(maxSimplificationError)) return "maxSimplificationError must be finite and > 0";
  // Recast needs at least 3 cells of clearance to tell floors from ceilings.
  if (agentHeight / cellHeight < 3.0f) return "agentHeight must span at least 3 cellHeight";
  // Tile layers store their size in a byte, and tiny tiles waste most of their area on borders.
  if (tileSize < 8 || tileSize > 240) return "tileSize must lie in [8, 240] cells";
  return {};
}

}  // namespace rb
