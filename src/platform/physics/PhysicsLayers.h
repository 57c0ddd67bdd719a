#pragma once
// The layer names and the layer collision matrix, read from assets/settings/physics.json:
//
//   { "layerNames": ["Default", "TransparentFX", ..., "Fighter", "FighterRoot"],   (index = layer)
//     "ignore": [["Fighter", "FighterRoot"], ["Debris", "Debris"]] }                (pairs that never touch)
//
// Up to 32 names; a pair may name layers by name or by number. A missing file means every layer
// collides with every other.
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace rb {

struct PhysicsLayers {
  /// Name of each layer (empty for unnamed ones).
  std::array<std::string, 32> names{"Default"};
  /// Layer pairs that do not collide.
  std::vector<std::pair<int, int>> ignore;

  /// The layer with that name (or written as its number), -1 when there is none.
  int IndexOf(const std::string& nameOrNumber) const;
};

/// Reads the layer file at `path` (`displayName` in messages). A missing file gives the default
/// (everything collides) and true; a malformed one false with "file:line: what is wrong".
[[nodiscard]] bool LoadPhysicsLayers(const std::string& path, const std::string& displayName, PhysicsLayers& out,
                                     std::string& error);
/// Parses the layer file's text (see LoadPhysicsLayers).
[[nodiscard]] bool ParsePhysicsLayers(const std::string& displayName, const std::string& text, PhysicsLayers& out,
                                      std::string& error);

}  // namespace rb
