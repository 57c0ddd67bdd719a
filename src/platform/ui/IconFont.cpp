#include "platform/ui/IconFont.h"

#include <array>
#include <filesystem>
#include <optional>

#include "platform/ui/FontAtlasCache.h"
#include "platform/core/Utf8.h"

namespace rb {
namespace {

// Code points of the icon font's 4.7 release. The font has no skull: "skull" shows a user
// struck out, which reads as "knocked out" at a glance.
constexpr std::array kIcons = {
    IconName{"gem", 0xF219, U'*'},          IconName{"diamond", 0xF219, U'*'},
    IconName{"coin", 0xF111, U'o'},         IconName{"circle", 0xF111, U'o'},
    IconName{"circle-o", 0xF10C, U'o'},     IconName{"money", 0xF0D6, U'$'},
    IconName{"play", 0xF04B, U'>'},         IconName{"pause", 0xF04C, U'='},
    IconName{"gear", 0xF013, U'#'},         IconName{"cog", 0xF013, U'#'},
    IconName{"cogs", 0xF085, U'#'},         IconName{"lock", 0xF023, U'#'},
    IconName{"unlock", 0xF09C, U'#'},       IconName{"star", 0xF005, U'*'},
    IconName{"star-o", 0xF006, U'*'},       IconName{"star-half-o", 0xF123, U'*'},
    IconName{"trophy", 0xF091, U'Y'},       IconName{"heart", 0xF004, U'+'},
    IconName{"heart-o", 0xF08A, U'+'},      IconName{"user", 0xF007, U'@'},
    IconName{"users", 0xF0C0, U'@'},        IconName{"shopping-cart", 0xF07A, U'$'},
    IconName{"shopping-bag", 0xF290, U'$'}, IconName{"gift", 0xF06B, U'&'},
    IconName{"clock", 0xF017, U'o'},        IconName{"hourglass", 0xF254, U'X'},
    IconName{"check", 0xF00C, U'v'},        IconName{"check-circle", 0xF058, U'v'},
    IconName{"times", 0xF00D, U'x'},        IconName{"close", 0xF00D, U'x'},
    IconName{"times-circle", 0xF057, U'x'}, IconName{"arrow-left", 0xF060, U'<'},
    IconName{"arrow-right", 0xF061, U'>'},  IconName{"arrow-up", 0xF062, U'^'},
    IconName{"arrow-down", 0xF063, U'v'},   IconName{"chevron-left", 0xF053, U'<'},
    IconName{"chevron-right", 0xF054, U'>'}, IconName{"question", 0xF128, U'?'},
    IconName{"question-circle", 0xF059, U'?'}, IconName{"info", 0xF129, U'i'},
    IconName{"info-circle", 0xF05A, U'i'},  IconName{"volume-up", 0xF028, U')'},
    IconName{"volume-down", 0xF027, U')'},  IconName{"volume-off", 0xF026, U'-'},
    IconName{"music", 0xF001, U'#'},        IconName{"bolt", 0xF0E7, U'!'},
    IconName{"shield", 0xF132, U'U'},       IconName{"skull", 0xF235, U'X'},
    IconName{"crosshairs", 0xF05B, U'+'},   IconName{"bullseye", 0xF140, U'o'},
    IconName{"hand-paper", 0xF256, U'W'},   IconName{"hand-rock", 0xF255, U'o'},
    IconName{"bomb", 0xF1E2, U'o'},         IconName{"fire", 0xF06D, U'^'},
    IconName{"rocket", 0xF135, U'^'},       IconName{"magic", 0xF0D0, U'/'},
    IconName{"flag", 0xF024, U'F'},         IconName{"flag-checkered", 0xF11E, U'F'},
    IconName{"home", 0xF015, U'^'},         IconName{"refresh", 0xF021, U'@'},
    IconName{"undo", 0xF0E2, U'<'},         IconName{"video", 0xF03D, U'>'},
    IconName{"film", 0xF008, U'#'},         IconName{"camera", 0xF030, U'o'},
    IconName{"eye", 0xF06E, U'o'},          IconName{"eye-slash", 0xF070, U'/'},
    IconName{"bars", 0xF0C9, U'='},         IconName{"plus", 0xF067, U'+'},
    IconName{"minus", 0xF068, U'-'},        IconName{"trash", 0xF1F8, U'x'},
    IconName{"share", 0xF1E0, U'<'},        IconName{"globe", 0xF0AC, U'o'},
    IconName{"envelope", 0xF0E0, U'@'},     IconName{"calendar", 0xF073, U'#'},
    IconName{"gamepad", 0xF11B, U'#'},      IconName{"tint", 0xF043, U'o'},
    IconName{"scissors", 0xF0C4, U'%'},     IconName{"thumbs-up", 0xF164, U'^'},
    IconName{"level-up", 0xF148, U'^'},     IconName{"certificate", 0xF0A3, U'*'},
    IconName{"bell", 0xF0F3, U'!'},         IconName{"warning", 0xF071, U'!'},
    IconName{"expand", 0xF065, U'+'},       IconName{"compress", 0xF066, U'-'},
    IconName{"search", 0xF002, U'o'},       IconName{"sort", 0xF0DC, U'|'},
    IconName{"tag", 0xF02B, U'$'},          IconName{"ban", 0xF05E, U'/'},
    IconName{"power-off", 0xF011, U'o'},    IconName{"sign-out", 0xF08B, U'>'},
    IconName{"cube", 0xF1B2, U'#'},         IconName{"wrench", 0xF0AD, U'/'},
    IconName{"dot-circle", 0xF192, U'o'},   IconName{"square", 0xF0C8, U'#'},
};

// Linear search with an exact, case-sensitive match, so "gem" is found and "Gem" gives nullptr.
// The pointer refers to the static table, so callers may keep it and must not free it.
const IconName* Lookup(std::string_view name) {
  for (const IconName& icon : kIcons) {
    if (icon.name == name) return &icon;
  }
  return nullptr;
}

}  // namespace

IconFont IconFont::Load(const std::string& path, const FontAtlasSettings& settings, std::string& error) {
  // Works on a copy because the code point list is replaced; the caller's other settings are kept.
  // Aliases such as "gem" and "diamond" share 0xF219, so the list holds some code points twice.
  FontAtlasSettings s = settings;
  s.codepoints.clear();
  for (const IconName& icon : kIcons) s.codepoints.push_back(icon.codepoint);
  const std::vector<std::string> paths = {path};
  IconFont font;
  // The icons' distance fields take a good share of a start-up to bake; the finished atlas is
  // kept on disk like the text faces' (a changed font file or setting bakes afresh).
  const std::filesystem::path directory = DefaultFontCacheDirectory();
  uint64_t key = 0;
  // Stays false when there is no cache directory or the input cannot be hashed; key is then
  // meaningless and both the read and the write below are skipped, leaving a plain bake.
  bool cacheable = false;
  if (!directory.empty()) {
    // Must come after the code points are filled in: s is part of what is hashed, and the key has
    // to describe the same input that is baked below.
    if (const std::optional<uint64_t> hash = HashFontBakeInput(paths, s)) {
      key = *hash;
      cacheable = true;
    }
  }
  if (cacheable) {
    // The key serves twice, to form the file name and as an argument to the reader. A hit returns
    // at once, without baking and without touching error.
    if (std::optional<FontAtlas> cached = ReadFontAtlasCache(FontAtlasCacheFile(directory, key), key)) {
      font.atlas_ = std::move(*cached);
      // Derived from the atlas on this path as well as after a bake, since ShownCodepoint relies
      // on the flag matching whatever atlas_ holds.
      font.substitutes_ = font.atlas_.IsBuiltin();
      return font;
    }
  }
  font.atlas_ = FontAtlas::Load(paths, s, error);
  font.substitutes_ = font.atlas_.IsBuiltin();
  // Stores just a bake of the real icon font. Caching the built-in face under this key would bring
  // the substitutes back on a later start. The write's result is ignored because the font in
  // memory is usable either way; a failed write merely costs another bake.
  if (error.empty() && !font.substitutes_ && cacheable) {
    (void)WriteFontAtlasCache(FontAtlasCacheFile(directory, key), key, font.atlas_);
  }
  return font;
}

std::span<const IconName> IconFont::Names() { return kIcons; }

// Gives the icon font's own code point even when an instance is showing substitutes; to match what
// is drawn, use Find or Text.
std::optional<char32_t> IconFont::Codepoint(std::string_view name) {
  const IconName* icon = Lookup(name);
  if (icon == nullptr) return std::nullopt;
  return icon->codepoint;
}

std::optional<char32_t> IconFont::ShownCodepoint(std::string_view name) const {
  const IconName* icon = Lookup(name);
  if (icon == nullptr) return std::nullopt;
  // For "coin" this yields 0xF111 with the icon font loaded and 'o' after a fallback.
  return substitutes_ ? icon->substitute : icon->codepoint;
}

const FontGlyph* IconFont::Find(std::string_view name) const {
  const auto cp = ShownCodepoint(name);
  // An unknown name stops here with nullptr; otherwise the result is whatever the atlas lookup
  // returns.
  return cp ? atlas_.Find(*cp) : nullptr;
}

std::string IconFont::Text(std::string_view name) const {
  const auto cp = ShownCodepoint(name);
  // "coin" becomes the three bytes EF 84 91 with the icon font and the single byte "o" with
  // substitutes, so callers should not assume one byte per icon.
  return cp ? EncodeUtf8(*cp) : std::string();
}

}  // namespace rb
