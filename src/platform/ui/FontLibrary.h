#pragma once
// The interface's two faces, baked once per process on first use: DejaVu Sans for body text and
// the rounded bold display face (with DejaVu filling in the stars and arrows it lacks). A face
// that cannot be read is reported once and the built-in face stands in, so text always shows.
#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiEnums.h"

namespace rb {

class FontLibrary {
 public:
  /// The atlas of `face` (baked on the first call).
  static const FontAtlas& Get(FontFace face);
  /// Atlas settings: the body face at 48 pixels per em, the display face at 64 with a wider
  /// distance field for thick outlines.
  static FontAtlasSettings SettingsFor(FontFace face);
};

}  // namespace rb
