#pragma once
// Fits a skin's accessories (SkinLook.accessories: "pointy_hat", "cape", "horns"...) onto its body
// as extra primitives under the head, the upper trunk or the hands, so each skin reads at a glance.
// Accessories carry no colliders: the parts they sit on already have theirs.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/render/Primitives.h"

namespace rb {

/// One primitive of an accessory, placed on a named body part.
struct AccessoryPiece {
  std::string part;  ///< "Head", "UpperBody", "HandL"...
  PrimitiveShape shape = PrimitiveShape::Box;
  Vec3 position{0.0f};  ///< part-local, metres
  Vec3 euler{0.0f};     ///< part-local, degrees
  Vec3 scale{1.0f};
  std::string role = "accent";  ///< SkinLook colour ("skin", "body", "limb", "accent") or "dark"
};

/// The pieces an accessory name stands for, chosen by the words in it (hat, helmet, cape, horns,
/// mask...); a name with no known word gets a badge on the chest, so it still shows.
[[nodiscard]] std::vector<AccessoryPiece> AccessoryPieces(std::string_view name);

/// Fits the accessories of `skin`'s SkinLook onto its parts (direct children named as the pieces
/// say); pieces whose part is missing are skipped. Nothing happens without a SkinLook.
void DressSkin(GameObject& skin);

}  // namespace rb
