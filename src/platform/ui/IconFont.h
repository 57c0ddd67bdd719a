#pragma once
// Named icons (gem, coin, play, lock, star, trophy...) baked from the icon font into their own
// distance-field atlas, so buttons and counters can show them at any size, tinted like text.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/FontAtlas.h"

namespace rb {

/// One entry of the icon table.
struct IconName {
  std::string_view name;
  /// Code point in the icon font.
  char32_t codepoint = 0;
  /// Printable ASCII character shown instead when the icon font cannot be loaded.
  char32_t substitute = U'?';
};

class IconFont {
 public:
  /// Where Debian's icon font package puts the font.
  static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";

  /// Bakes every named icon from the font at `path` (settings.codepoints is ignored). When the
  /// file cannot be used, `error` names it and each icon falls back to its ASCII substitute in
  /// the built-in face, so an icon still shows something readable.
  [[nodiscard]] static IconFont Load(const std::string& path, const FontAtlasSettings& settings, std::string& error);

  /// Every icon name, in table order. Names are lower case with dashes ("shopping-cart").
  static std::span<const IconName> Names();
  /// The icon font code point for `name`; empty for a name not in the table.
  static std::optional<char32_t> Codepoint(std::string_view name);

  /// The glyph to draw for `name` (the substitute's glyph after a fallback); nullptr for a name
  /// not in the table.
  const FontGlyph* Find(std::string_view name) const;
  /// The character to put in a label laid out with Atlas() to show `name`, as UTF-8; empty for a
  /// name not in the table.
  std::string Text(std::string_view name) const;
  /// The atlas the icons are in.
  const FontAtlas& Atlas() const { return atlas_; }
  /// True when the icon font could not be loaded and substitutes are shown.
  bool UsesSubstitutes() const { return substitutes_; }

 private:
  std::optional<char32_t> ShownCodepoint(std::string_view name) const;

  FontAtlas atlas_;
  bool substitutes_ = false;
};

}  // namespace rb
