/*
 * Turns a JSON mesh file into a flat-shaded mesh. LoadMeshAsset reads the text and passes it to
 * ParseMeshAsset, which checks the lists one after another and leaves the building to
 * MakeStaticMesh. The first problem ends the parse, and the caller's mesh is replaced only on
 * success.
 */
#include "platform/render/MeshAsset.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/JsonSource.h"

namespace rb {
namespace {

// Turns a JSON pointer such as "/uvs/3" into the line it stands on, so the message leads to the
// place in the file.
std::string At(const JsonSource& src, const std::string& pointer, const std::string& what) {
  return src.file + ":" + std::to_string(src.LineOf(pointer)) + ": " + what;
}

// Reads a list of N-number vectors, three for positions and two for uvs, with the same checks and
// messages.
template <int N>
bool ReadVectors(const JsonSource& src, const char* key, bool required, std::vector<glm::vec<N, float>>& out,
                 std::string& error) {
  const std::string pointer = std::string("/") + key;
  if (!src.root.contains(key)) {
    if (required) error = At(src, "", std::string("\"") + key + "\" is missing");
    // A missing optional list is a success that leaves `out` empty.
    return !required;
  }
  const nlohmann::json& list = src.root[key];
  if (!list.is_array()) {
    error = At(src, pointer, std::string("\"") + key + "\" must be a list");
    return false;
  }
  out.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& v = list[i];
    const std::string at = pointer + "/" + std::to_string(i);
    if (!v.is_array() || v.size() != static_cast<std::size_t>(N)) {
      error = At(src, at, std::string(key) + "[" + std::to_string(i) + "] must be " + std::to_string(N) + " numbers");
      return false;
    }
    glm::vec<N, float> p(0.0f);
    for (int k = 0; k < N; ++k) {
      if (!v[static_cast<std::size_t>(k)].is_number() || !std::isfinite(v[static_cast<std::size_t>(k)].get<double>())) {
        error = At(src, at, std::string(key) + "[" + std::to_string(i) + "] has a value that is not a finite number");
        return false;
      }
      // The finite test above saw a double, and a huge one may not fit a float; MakeStaticMesh
      // tests the floats again.
      p[k] = v[static_cast<std::size_t>(k)].get<float>();
    }
    out.push_back(p);
  }
  return true;
}

}  // namespace

RenderStatus ParseMeshAsset(const std::string& displayName, const std::string& text, MeshData& out) {
  JsonSource src;
  std::string error;
  if (!ParseJsonSource(displayName, text, src, error)) return {error};
  if (!src.root.is_object()) return {At(src, "", "a mesh file holds one object")};
  std::vector<glm::vec3> positions;
  std::vector<glm::vec2> uvs;
  if (!ReadVectors<3>(src, "positions", true, positions, error) || !ReadVectors<2>(src, "uvs", false, uvs, error)) {
    return {error};
  }
  if (!src.root.contains("triangles") || !src.root["triangles"].is_array()) {
    return {At(src, "/triangles", "\"triangles\" must be a list of indices")};
  }
  const nlohmann::json& tris = src.root["triangles"];
  // Stricter than MakeStaticMesh, which takes an empty index list: here both 0 and 7 indices are
  // refused.
  if (tris.empty() || tris.size() % 3 != 0) {
    return {At(src, "/triangles", "\"triangles\" holds " + std::to_string(tris.size()) + " indices, not a positive multiple of 3")};
  }
  std::vector<std::uint32_t> indices;
  indices.reserve(tris.size());
  for (std::size_t i = 0; i < tris.size(); ++i) {
    const nlohmann::json& v = tris[i];
    // The type is tested before the value is read, so 2.0 or a string is refused. With 4 positions
    // the indices 0 to 3 pass; with none, every index fails.
    if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() >= static_cast<std::int64_t>(positions.size())) {
      return {At(src, "/triangles/" + std::to_string(i),
                 "triangles[" + std::to_string(i) + "] is not an index of the " + std::to_string(positions.size()) + " positions")};
    }
    indices.push_back(static_cast<std::uint32_t>(v.get<std::int64_t>()));
  }
  // An empty uv list counts as no uvs at all.
  if (!uvs.empty() && uvs.size() != positions.size()) {
    return {At(src, "/uvs", std::to_string(uvs.size()) + " uvs for " + std::to_string(positions.size()) + " positions")};
  }
  MeshData mesh;
  const RenderStatus made = MakeStaticMesh(positions, indices, uvs, mesh);
  // This error concerns the finished lists and has no line, so it carries just the file's name.
  if (!made.IsOk()) return {displayName + ": " + made.error};
  out = std::move(mesh);
  return {};
}

RenderStatus LoadMeshAsset(const std::string& displayName, const std::string& path, MeshData& out) {
  // Binary mode keeps the bytes as they are, without newline translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) return {displayName + ": cannot read the mesh file"};
  std::ostringstream text;
  text << in.rdbuf();
  return ParseMeshAsset(displayName, text.str(), out);
}

}  // namespace rb
