#include "platform/ui/FontLibrary.h"

#include <string>

#include "platform/core/Log.h"

namespace rb {
namespace {

FontAtlas Bake(FontFace face) {
  std::string error;
  const std::vector<std::string> files = face == FontFace::Display ? DefaultDisplayFaceFiles() : DefaultBodyFaceFiles();
  FontAtlas atlas = FontAtlas::Load(files, FontLibrary::SettingsFor(face), error);
  if (!error.empty()) LogWarning("ui", error);
  return atlas;
}

}  // namespace

FontAtlasSettings FontLibrary::SettingsFor(FontFace face) {
  FontAtlasSettings s;
  if (face == FontFace::Display) {
    s.pixelSize = 64.0f;
    s.spread = 10;
  }
  return s;
}

const FontAtlas& FontLibrary::Get(FontFace face) {
  if (face == FontFace::Display) {
    static const FontAtlas display = Bake(FontFace::Display);
    return display;
  }
  static const FontAtlas body = Bake(FontFace::Body);
  return body;
}

}  // namespace rb
