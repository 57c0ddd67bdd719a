#pragma once
// Reads a song out of JSON (see assets/sounds/README.md). Private to the audio module; throws
// RecipeError naming the field, which the loaders catch.
#include <filesystem>
#include <string>

#include "platform/audio/JsonFieldReader.h"
#include "platform/audio/MusicRecipe.h"

namespace rb {

/// The song in `root`. Instruments given as file names are read relative to `directory`.
MusicRecipe ReadMusic(const JsonFieldReader& root, std::string name,
                      const std::filesystem::path& directory);

/// The notes of one pattern string: whitespace-separated steps, each a note name ("C4", "F#3"),
/// a chord of them ("C4+E4+G4"), "x" (the instrument's own note), any of these with ":0.6" for
/// velocity, "-" (hold the previous note or chord one more step) or "." (rest); "|" marks bars
/// for the reader and is skipped.
MusicPattern ReadPattern(const JsonFieldReader& field);

}  // namespace rb
