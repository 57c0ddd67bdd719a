#pragma once
// Static meshes as data files (assets/meshes/<name>.json), drawn flat-shaded:
//
//   { "positions": [[x, y, z], ...],      metres, mesh space (x right, y up, z forward)
//     "triangles": [a, b, c, ...],         three indices into positions per triangle; its front is
//                                          the side cross(b − a, c − a) points to
//     "uvs": [[u, v], ...] }               optional, one per position; (0, 0) is the texture's top-left
#include <string>

#include "platform/render/MeshData.h"

namespace rb {

/// Parses a mesh file's text; an error "file:line: what" when it is malformed (bad JSON, a
/// missing or mistyped list, an index out of range, a non-finite number, uvs that do not match).
[[nodiscard]] RenderStatus ParseMeshAsset(const std::string& displayName, const std::string& text, MeshData& out);
/// Reads and parses a mesh file; a missing file is an error naming it.
[[nodiscard]] RenderStatus LoadMeshAsset(const std::string& displayName, const std::string& path, MeshData& out);

}  // namespace rb
