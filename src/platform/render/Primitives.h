#pragma once
// Low-poly primitive meshes made in code, centred on the mesh origin, flat-shaded, sizes in metres.
// Round shapes are built around the y axis. Counts below their minimum are raised to it.
#include <glm/glm.hpp>

#include "platform/render/MeshData.h"

namespace rb {

/// The primitive meshes scene objects can draw without a mesh asset.
enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Cone, Plane, RoundedBox };

/// The unit mesh of a shape, sized by the object's scale: box, sphere, cylinder, cone and rounded
/// box fill a 1 m cube, the capsule stands 2 m tall and 1 m wide, and the plane is 1 m square
/// facing +y. Round shapes have 12 segments round: faceted, and cheap on software rasterisers.
[[nodiscard]] MeshData MakeUnitPrimitive(PrimitiveShape shape);

/// Box with full edge lengths `size`; each face maps the whole texture, upright.
[[nodiscard]] MeshData MakeBox(const glm::vec3& size = glm::vec3(1.0f));

/// Sphere of `radius` with `segments` around y (≥ 3) and `rings` from pole to pole (≥ 2).
[[nodiscard]] MeshData MakeSphere(float radius = 0.5f, int segments = 12, int rings = 8);

/// Capsule along y: total `height` tip to tip (at least 2 × radius), `rings` per end cap (≥ 1).
[[nodiscard]] MeshData MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 12, int rings = 2);

/// Closed cylinder along y of total `height`.
[[nodiscard]] MeshData MakeCylinder(float radius = 0.5f, float height = 1.0f, int segments = 12);

/// Closed cone along y: base of `radius` at −height/2, apex at +height/2.
[[nodiscard]] MeshData MakeCone(float radius = 0.5f, float height = 1.0f, int segments = 12);

/// Flat plane in x–z facing +y, `size` along x and z, cut into `subdivisions` cells a side (≥ 1).
/// The texture's top edge is toward +z.
[[nodiscard]] MeshData MakePlane(const glm::vec2& size = glm::vec2(10.0f), int subdivisions = 1);

/// Box with full edge lengths `size` whose edges are rounded with `radius` (clamped to half the
/// smallest side) in `segments` steps (≥ 1); a zero radius gives MakeBox.
[[nodiscard]] MeshData MakeRoundedBox(const glm::vec3& size = glm::vec3(1.0f), float radius = 0.12f, int segments = 2);

}  // namespace rb
