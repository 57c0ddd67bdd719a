/*
 * Keeps one slot per face for the life of the process and fills it at most once, from the disk
 * cache or by a bake. Preload fills slots on worker threads, while Get waits for the slot and then
 * logs its warnings on the caller's thread.
 */
#include "platform/ui/FontLibrary.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/Log.h"
#include "platform/ui/FontAtlasCache.h"

namespace rb {
namespace {

struct Baked {
  FontAtlas atlas;
  // Kept for the thread that asks for the face: the log is not safe to write from a worker.
  std::vector<std::string> warnings;
};

Baked Bake(FontFace face) {
  Baked baked;
  std::string error;
  const std::vector<std::string> files = face == FontFace::Display ? DefaultDisplayFaceFiles() : DefaultBodyFaceFiles();
  const FontAtlasSettings settings = FontLibrary::SettingsFor(face);
  const std::filesystem::path directory = DefaultFontCacheDirectory();
  // A face file that cannot be read gives no hash: the bake below names it and nothing is kept.
  const std::optional<uint64_t> hash = directory.empty() ? std::nullopt : HashFontBakeInput(files, settings);
  // The 0 is only a filler; the key is used solely when there is a hash.
  const uint64_t key = hash.value_or(0);
  if (hash) {
    std::optional<FontAtlas> cached = ReadFontAtlasCache(FontAtlasCacheFile(directory, key), key);
    if (cached) {
      baked.atlas = std::move(*cached);
      return baked;
    }
  }
  baked.atlas = FontAtlas::Load(files, settings, error);
  if (!error.empty()) {
    // A bake with any complaint is not cached, so the next run tries the fonts again and repeats
    // the warning.
    baked.warnings.push_back(error);
  } else if (hash && !baked.atlas.IsBuiltin() &&
             !WriteFontAtlasCache(FontAtlasCacheFile(directory, key), key, baked.atlas)) {
    baked.warnings.push_back("cannot keep the baked font atlas in " + directory.string());
  }
  return baked;
}

// Two flags, because the bake may happen on a worker while reporting waits for the first Get.
struct Slot {
  std::once_flag baking;
  Baked baked;
  std::once_flag reporting;
};

Slot& SlotOf(FontFace face) {
  static Slot display;
  static Slot body;
  return face == FontFace::Display ? display : body;
}

Slot& Loaded(FontFace face) {
  Slot& slot = SlotOf(face);
  // Other callers block here until the running bake is done, so the slot is complete when they
  // read it.
  std::call_once(slot.baking, [&] { slot.baked = Bake(face); });
  return slot;
}

}  // namespace

FontAtlasSettings FontLibrary::SettingsFor(FontFace face) {
  FontAtlasSettings s;
  if (face == FontFace::Display) {
    s.pixelSize = 64.0f;
    s.spread = 10;
  }
  // The body face keeps the struct's defaults, so changing those changes its bake and its cache
  // hash.
  return s;
}

const FontAtlas& FontLibrary::Get(FontFace face) {
  Slot& slot = Loaded(face);
  std::call_once(slot.reporting, [&] {
    for (const std::string& warning : slot.baked.warnings) LogWarning("ui", warning);
  });
  return slot.baked.atlas;
}

FontPreload FontLibrary::Preload() {
  std::vector<std::jthread> workers;
  for (const FontFace face : {FontFace::Display, FontFace::Body}) {
    // The face is captured by value because the loop variable is gone before the worker may read
    // it.
    workers.emplace_back([face] { (void)Loaded(face); });
  }
  return FontPreload(std::move(workers));
}

}  // namespace rb
