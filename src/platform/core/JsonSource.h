#pragma once
// Data files as JSON with the line of every value, so content errors can name file and line.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace rb {

/// A parsed data file: the JSON value and the line on which each value starts, keyed by its JSON
/// pointer ("/objects/0/components/1/speed"). `//` and `/* */` comments are allowed.
struct JsonSource {
  std::string file;  // path as shown in messages (relative to the assets folder)
  nlohmann::json root;
  std::map<std::string, int> lines;
  /// Line of the value at `pointer`, or of its nearest parent that has one (1 when unknown).
  int LineOf(const std::string& pointer) const;
};

/// Parses `text`; false with `error` = "file:line:column: message" on a syntax error.
[[nodiscard]] bool ParseJsonSource(const std::string& file, const std::string& text, JsonSource& out,
                                   std::string& error);
/// Reads and parses a file; a missing file is an error naming it.
[[nodiscard]] bool LoadJsonSource(const std::string& displayName, const std::string& path, JsonSource& out,
                                  std::string& error);

/// Escapes a key for use in a JSON pointer ("~" → "~0", "/" → "~1").
std::string JsonPointerKey(const std::string& key);

}  // namespace rb
