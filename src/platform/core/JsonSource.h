#pragma once
// Data files as JSON with the line of every value, so content errors can name file and line.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace rb {

/// Deepest nesting of lists and objects a data file may have: the game's own files need some 20
/// levels, and a bound keeps hostile files from exhausting the stack of whatever walks them.
inline constexpr int kMaxJsonDepth = 100;

/// A parsed data file: the JSON value and the line on which each value starts. `//` and `/* */`
/// comments are allowed. The lines take memory in proportion to the file (one small node per
/// value), however deep it nests.
struct JsonSource {
  std::string file;  // path as shown in messages (relative to the assets folder)
  nlohmann::json root;
  /// Line of the value at a JSON pointer ("/objects/0/components/1/speed"), or of its nearest
  /// parent that has one (1 when unknown).
  int LineOf(const std::string& pointer) const;

  /// One value of the file: its line and its members (object keys, or list positions in order).
  struct LineNode {
    int line = 1;
    bool isList = false;
    std::vector<std::pair<std::string, uint32_t>> members;  // objects: sorted by key
  };
  std::vector<LineNode> lineNodes;  // [0] is the root; empty before a parse
};

/// Parses `text`; false with `error` = "file:line:column: message" on a syntax error, a number
/// too large for any type, or nesting deeper than kMaxJsonDepth.
[[nodiscard]] bool ParseJsonSource(const std::string& file, const std::string& text, JsonSource& out,
                                   std::string& error);
/// Reads and parses a file; a missing file (or a folder) is an error naming it.
[[nodiscard]] bool LoadJsonSource(const std::string& displayName, const std::string& path, JsonSource& out,
                                  std::string& error);

/// Escapes a key for use in a JSON pointer ("~" → "~0", "/" → "~1").
std::string JsonPointerKey(const std::string& key);

/// `text` with control bytes (NUL among them) written as \xNN, so a message quoting a file's
/// bytes prints whole.
std::string PrintableText(const std::string& text);

}  // namespace rb
