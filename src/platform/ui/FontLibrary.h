#pragma once
// The interface's two faces, baked once per process on first use: DejaVu Sans for body text and
// the rounded bold display face (with DejaVu filling in the stars and arrows it lacks). A face
// that cannot be read is reported once and the built-in face stands in, so text always shows.
// Reading a face (or baking it when no cached atlas is kept) can start early on worker threads
// (Preload), while the window and the first scene are still being made.
#include <thread>
#include <vector>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiEnums.h"

namespace rb {

/// Worker threads loading the faces; destroying it waits for them.
class FontPreload {
 public:
  FontPreload() = default;
  explicit FontPreload(std::vector<std::jthread> workers) : workers_(std::move(workers)) {}

 private:
  std::vector<std::jthread> workers_;
};

class FontLibrary {
 public:
  /// The atlas of `face` (baked on the first call; waits for a preload still loading it). Its
  /// warnings (a face missing, a cache that cannot be written) are logged here, on the caller's
  /// thread, once.
  static const FontAtlas& Get(FontFace face);
  /// Starts loading both faces on worker threads, one each; a face already loaded costs nothing.
  [[nodiscard]] static FontPreload Preload();
  /// Atlas settings: the body face at 48 pixels per em, the display face at 64 with a wider
  /// distance field for thick outlines.
  static FontAtlasSettings SettingsFor(FontFace face);
};

}  // namespace rb
