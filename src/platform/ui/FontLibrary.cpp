/*
 * Supplies the two interface atlases, each made on first request and kept until the process ends.
 * Get holds them in function-local statics filled by Bake, which tries the disk cache first and
 * otherwise rasterises the faces and stores the result.
 */
#include "platform/ui/FontLibrary.h"

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/ui/FontAtlasCache.h"

namespace rb {
namespace {

FontAtlas Bake(FontFace face) {
  std::string error;
  const std::vector<std::string> files = face == FontFace::Display ? DefaultDisplayFaceFiles() : DefaultBodyFaceFiles();
  const FontAtlasSettings settings = FontLibrary::SettingsFor(face);
  const std::filesystem::path directory = DefaultFontCacheDirectory();
  // A face file that cannot be read gives no hash: the bake below names it and nothing is kept.
  const std::optional<uint64_t> hash = directory.empty() ? std::nullopt : HashFontBakeInput(files, settings);
  if (hash) {
    if (std::optional<FontAtlas> cached = ReadFontAtlasCache(FontAtlasCacheFile(directory, *hash), *hash)) {
      return std::move(*cached);
    }
  }
  FontAtlas atlas = FontAtlas::Load(files, settings, error);
  // Any skipped face sets the error, so an incomplete atlas is not cached and the warning returns
  // on the next run.
  if (!error.empty()) {
    LogWarning("ui", error);
  } else if (hash && !atlas.IsBuiltin() && !WriteFontAtlasCache(FontAtlasCacheFile(directory, *hash), *hash, atlas)) {
    LogWarning("ui", "cannot keep the baked font atlas in " + directory.string());
  }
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
    // A static per branch means asking for one face does not bake the other, and concurrent first
    // calls wait for a single bake.
    static const FontAtlas display = Bake(FontFace::Display);
    return display;
  }
  static const FontAtlas body = Bake(FontFace::Body);
  return body;
}

}  // namespace rb
