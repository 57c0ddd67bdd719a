#pragma once
// Loading a clip from a recipe file: a sound (layers of oscillators) or a song (patterns of notes
// played by instrument recipes). The file format is described in assets/sounds/README.md.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace rb {

/// A synthesised clip, or why there is none.
struct [[nodiscard]] ClipResult {
  ClipPtr clip;       ///< null on failure
  std::string error;  ///< "file: field: problem" (or "file:line:column: ..." for bad JSON)

  bool IsOk() const { return clip != nullptr; }
};

/// Reads the recipe at `path` and synthesises it. The clip is named after the file's stem. A
/// file holding "tracks" is a song, anything else a sound. Never throws.
ClipResult LoadSoundRecipe(const std::filesystem::path& path);

/// The same from recipe text; `source` names it in errors and the clip, and song instruments
/// given as file names are read relative to `directory`.
ClipResult SynthesizeRecipeText(std::string_view text, std::string_view source,
                                const std::filesystem::path& directory = {});

/// Reads and checks the recipe at `path` as LoadSoundRecipe does, but gives a deferred clip (see
/// AudioClip::Deferred) of the same length and samples, rendered when first read: for the silent
/// backend, which needs only lengths. A recipe is refused as silent when it is empty or none of
/// its layers has volume; one that renders silence by other means is not caught until read.
ClipResult LoadSoundRecipeDeferred(const std::filesystem::path& path);

}  // namespace rb
