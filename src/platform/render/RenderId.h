#pragma once
// Ids of render-world objects: a slot index and the generation the slot had when the object was
// made, so an id kept after its object is destroyed finds nothing instead of a newer object.
#include <compare>
#include <cstdint>

namespace rb {

/// A reference to one object of a render world. A default id is empty; a set id may still be stale
/// once its object is destroyed (the world's `IsValid` says which).
template <class Tag>
struct RenderId {
  std::uint32_t index = 0;       ///< Slot in the world's table.
  std::uint32_t generation = 0;  ///< The slot's generation when the object was made; 0 when empty.

  /// False for a default (empty) id.
  [[nodiscard]] constexpr bool IsSet() const { return generation != 0; }
  friend constexpr auto operator<=>(const RenderId&, const RenderId&) = default;
};

using MeshId = RenderId<struct MeshTag>;
using TextureId = RenderId<struct TextureTag>;
using MaterialId = RenderId<struct MaterialTag>;
using InstanceId = RenderId<struct InstanceTag>;
using CameraId = RenderId<struct CameraTag>;
using TrailId = RenderId<struct TrailTag>;
using ParticleEffectId = RenderId<struct ParticleEffectTag>;

}  // namespace rb
