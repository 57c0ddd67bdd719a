/*
 * Turns the layer settings file into a PhysicsLayers value and looks up layers by name or number.
 * LoadPhysicsLayers reads the text and hands it to ParsePhysicsLayers, which resolves each ignored
 * pair through IndexOf. Names are therefore read before pairs, whatever their order in the file.
 */
#include "platform/physics/PhysicsLayers.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/JsonSource.h"

namespace rb {

// Names win over numbers: a layer named "5" at index 9 makes "5" mean 9. With duplicate names the
// lowest index is returned.
int PhysicsLayers::IndexOf(const std::string& s) const {
  for (size_t i = 0; i < names.size(); ++i) {
    if (!s.empty() && names[i] == s) return static_cast<int>(i);
  }
  int n = -1;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // The whole text must be a number in 0..31, so "12" gives 12 while "12x", "32", "-1" and "" give
  // -1.
  if (ec == std::errc() && end == s.data() + s.size() && n >= 0 && n < 32) return n;
  return -1;
}

bool ParsePhysicsLayers(const std::string& displayName, const std::string& text, PhysicsLayers& out, std::string& error) {
  JsonSource src;
  if (!ParseJsonSource(displayName, text, src, error)) return false;
  const auto fail = [&](const std::string& pointer, const std::string& message) {
    error = displayName + ":" + std::to_string(src.LineOf(pointer)) + ": " + message;
    return false;
  };
  // Filled locally and moved out only at the end, so a failed parse leaves the caller's value
  // untouched.
  PhysicsLayers layers;
  if (!src.root.is_object()) return fail("", "expected an object with \"layerNames\" and \"ignore\"");
  for (const auto& [key, value] : src.root.items()) {
    if (key != "layerNames" && key != "ignore") return fail("/" + JsonPointerKey(key), "unknown key \"" + key + "\"");
  }
  if (src.root.contains("layerNames")) {
    const auto& n = src.root["layerNames"];
    if (!n.is_array() || n.size() > 32) return fail("/layerNames", "layerNames: expected a list of at most 32 texts");
    for (size_t i = 0; i < n.size(); ++i) {
      if (!n[i].is_string()) return fail("/layerNames/" + std::to_string(i), "layerNames[" + std::to_string(i) + "]: expected a text");
      layers.names[i] = n[i].get<std::string>();
    }
  }
  if (src.root.contains("ignore")) {
    const auto& ig = src.root["ignore"];
    if (!ig.is_array()) return fail("/ignore", "ignore: expected a list of layer pairs");
    for (size_t i = 0; i < ig.size(); ++i) {
      const std::string ptr = "/ignore/" + std::to_string(i);
      const std::string where = "ignore[" + std::to_string(i) + "]";
      if (!ig[i].is_array() || ig[i].size() != 2) return fail(ptr, where + ": expected a pair [\"A\", \"B\"]");
      std::array<int, 2> pair{-1, -1};
      for (size_t k = 0; k < 2; ++k) {
        const auto& v = ig[i][k];
        // An integer becomes text so that IndexOf serves both forms. Other JSON types, such as 1.5
        // or null, become "" and are reported as an unknown layer.
        const std::string name = v.is_string() ? v.get<std::string>() : v.is_number_integer() ? std::to_string(v.get<int>()) : "";
        pair[k] = layers.IndexOf(name);
        if (pair[k] < 0) return fail(ptr, where + ": unknown layer " + v.dump());
      }
      layers.ignore.emplace_back(pair[0], pair[1]);
    }
  }
  out = std::move(layers);
  return true;
}

bool LoadPhysicsLayers(const std::string& path, const std::string& displayName, PhysicsLayers& out, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    out = PhysicsLayers{};
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = displayName + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParsePhysicsLayers(displayName, text.str(), out, error);
}

}  // namespace rb
