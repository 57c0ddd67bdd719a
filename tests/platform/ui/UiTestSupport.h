#pragma once
// Shared by the ui tests: the Debian font files, one baked body font, and a folder for images.
#include <filesystem>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/TextLayout.h"

namespace rb::test {

inline constexpr const char* kBodyFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kIconFontPath = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";

/// DejaVu Sans with the default settings, baked once per test run.
const FontAtlas& BodyFont();

/// A folder for images the tests write so a person can look at them (created on first use).
std::filesystem::path OutputDir();

/// How the software preview draws distance-field text (what a text shader would do).
struct PreviewStyle {
  glm::vec4 outlineColor{0, 0, 0, 1};
  /// Outline width in em (0: none).
  float outlineEm = 0.0f;
  glm::vec4 shadowColor{0, 0, 0, 0.5f};
  /// Shadow offset in canvas units, y up (zero: no shadow).
  glm::vec2 shadowOffset{0.0f};
};

/// Draws laid-out glyph quads onto an RGBA canvas (canvas units = pixels, y up from its bottom).
void DrawTextPreview(UiImage& canvas, const FontAtlas& atlas, const TextLayoutResult& layout, const PreviewStyle& style);

}  // namespace rb::test
