#pragma once
// Colour markup in text labels: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>, nestable.
// A tag that is not exactly one of these, or that has no partner, is shown as written, so a
// typo in a translation shows up on screen instead of eating the text around it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

namespace rb {

/// A stretch of text drawn in one colour.
struct RichTextRun {
  /// UTF-8 text with the markup removed.
  std::string text;
  /// RGBA in [0, 1]: the innermost open tag's colour, or the label's colour outside any tag.
  glm::vec4 color{1.0f};
  /// True when a tag gave the colour (false: the label's base colour).
  bool tagged = false;
};

class RichText {
 public:
  /// Parses `markup`. Text outside every tag takes `baseColor`. The tag name is lower case, the
  /// hex digits either case, with no spaces. Neighbouring runs of the same colour are merged;
  /// empty text gives no runs.
  [[nodiscard]] static RichText Parse(std::string_view markup, glm::vec4 baseColor = glm::vec4(1.0f));

  /// The coloured runs in reading order.
  const std::vector<RichTextRun>& Runs() const& { return runs_; }
  /// The same, moved out of a temporary (so `RichText::Parse(s).Runs()` is safe to loop over).
  std::vector<RichTextRun> Runs() && { return std::move(runs_); }
  /// All runs' text joined: what the reader sees.
  std::string PlainText() const;

  /// Reads "#RRGGBB" or "#RRGGBBAA" (hex digits of either case) into `out`; false and `out`
  /// untouched for anything else.
  [[nodiscard]] static bool ParseHexColor(std::string_view text, glm::vec4& out);

 private:
  std::vector<RichTextRun> runs_;
};

}  // namespace rb
