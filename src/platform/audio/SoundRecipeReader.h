#pragma once
// Reads a sound recipe out of JSON (see assets/sounds/README.md for the format). Private to the
// audio module; throws RecipeError naming the field, which the loaders catch.
#include <string>
#include <string_view>

#include "platform/audio/JsonFieldReader.h"
#include "platform/audio/SoundRecipe.h"

namespace rb {

/// The recipe in `root`, named `name`.
SoundRecipe ReadSoundRecipe(const JsonFieldReader& root, std::string name);

/// MIDI number of a note name such as "A4", "C#3" or "Bb2" (A4 = 69); nullopt when malformed.
std::optional<int> ParseNoteName(std::string_view text);

}  // namespace rb
