/*
 * Turns recipe text into a clip, reporting failures as a message in the result. LoadSoundRecipe
 * reads the whole file and passes its text to SynthesizeRecipeText, which parses the JSON, takes
 * the song or the sound path, renders samples and wraps them in an AudioClip. The origin goes in
 * front of each message, so the caller can print it as it stands.
 */
#include "platform/audio/SoundRecipeLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/audio/JsonFieldReader.h"
#include "platform/audio/MusicReader.h"
#include "platform/audio/MusicSynth.h"
#include "platform/audio/SoundRecipeReader.h"
#include "platform/audio/SoundSynth.h"

namespace rb {
namespace {

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the position we print
// ourselves, so keep only the explanation.
std::string ParseProblem(const std::string& what) {
  const std::size_t colon = what.find(": ");
  // Cuts at the first ": " only, so later colons in the explanation survive. A message without one
  // is kept whole.
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

ClipResult Failure(std::string message) { return ClipResult{nullptr, std::move(message)}; }

// "sounds/hit.json" gives "hit".
std::string NameOf(std::string_view source) {
  return std::filesystem::path(std::string(source)).stem().string();
}

}  // namespace

ClipResult SynthesizeRecipeText(std::string_view text, std::string_view source,
                                const std::filesystem::path& directory) {
  const std::string origin(source);
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    return Failure(TextPosition(origin, text, e.byte) + ": malformed JSON: " + ParseProblem(e.what()));
  }
  try {
    const JsonFieldReader root(json, "");
    std::vector<float> samples;
    if (root.Has("tracks")) {
      samples = SynthesizeMusic(ReadMusic(root, NameOf(source), directory));
    } else {
      samples = SynthesizeSound(ReadSoundRecipe(root, NameOf(source)));
    }
    const bool silent =
        std::all_of(samples.begin(), samples.end(), [](float s) { return std::abs(s) < 1e-6f; });
    // The threshold lies far below one 16-bit step (about 3e-5), so a clip this quiet would be
    // written as zeros.
    if (samples.empty() || silent) return Failure(origin + ": the recipe makes no sound");
    return ClipResult{AudioClip::FromFloat(NameOf(source), std::move(samples)), {}};
  } catch (const RecipeError& e) {
    return Failure(origin + ": " + e.what());
  } catch (const std::exception& e) {
    // Out of memory or a library fault: still the file's problem as far as the caller can tell.
    return Failure(origin + ": cannot synthesise: " + e.what());
  }
}

ClipResult LoadSoundRecipe(const std::filesystem::path& path) {
  // Binary mode keeps the bytes unchanged, so the parser's byte offset matches the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) return Failure(path.string() + ": cannot read the file");
  std::stringstream text;
  text << in.rdbuf();
  return SynthesizeRecipeText(text.str(), path.string(), path.parent_path());
}

}  // namespace rb
