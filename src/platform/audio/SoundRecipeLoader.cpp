/*
 * Turns recipe JSON into a clip, or into an error message that names the source. The public
 * functions end in MakeClip, which parses the text, treats it as a song if it has "tracks" and as
 * a sound otherwise, and then either renders the samples at once or wraps the rendering in a
 * deferred clip. Exceptions from parsing, reading and rendering are caught there and become a
 * ClipResult.
 */
#include "platform/audio/SoundRecipeLoader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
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
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

ClipResult Failure(std::string message) { return ClipResult{nullptr, std::move(message)}; }

std::string NameOf(std::string_view source) {
  return std::filesystem::path(std::string(source)).stem().string();
}

// RenderLayer skips layers without volume, so a recipe that has no other kind is silent; this
// tells without rendering. An empty layer list gives false.
bool HasVoicedLayer(const SoundRecipe& recipe) {
  return std::any_of(recipe.layers.begin(), recipe.layers.end(), [](const LayerRecipe& l) { return l.volume > 0.0f; });
}

// Renders now or leaves a deferred clip; the recipe is read and checked either way.
ClipResult MakeClip(std::string_view text, std::string_view source, const std::filesystem::path& directory,
                    bool deferred) {
  const std::string origin(source);
  nlohmann::json json;
  // Parsing has its own handler because a parse error carries the byte offset that becomes a line
  // and column.
  try {
    json = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    return Failure(TextPosition(origin, text, e.byte) + ": malformed JSON: " + ParseProblem(e.what()));
  }
  try {
    const JsonFieldReader root(json, "");
    const bool song = root.Has("tracks");
    if (deferred) {
      std::function<std::vector<float>()> make;
      std::size_t count = 0;
      bool voiced = false;
      if (song) {
        // The closure shares ownership of the recipe, which has to outlive this call until the
        // clip is rendered.
        auto music = std::make_shared<const MusicRecipe>(ReadMusic(root, NameOf(source), directory));
        count = MusicSampleCount(*music);
        voiced = std::any_of(music->instruments.begin(), music->instruments.end(),
                             [](const auto& entry) { return HasVoicedLayer(entry.second); });
        make = [music] { return SynthesizeMusic(*music); };
      } else {
        auto sound = std::make_shared<const SoundRecipe>(ReadSoundRecipe(root, NameOf(source)));
        // The count is worked out from the recipe's timings and has to equal the number of samples
        // SynthesizeSound returns later.
        count = SoundSampleCount(*sound);
        voiced = HasVoicedLayer(*sound);
        make = [sound] { return SynthesizeSound(*sound); };
      }
      if (count == 0 || !voiced) return Failure(origin + ": the recipe makes no sound");
      // Rendering happens far from any caller that could report a failure; silence it is then.
      return ClipResult{AudioClip::Deferred(NameOf(source), count,
                                            [make = std::move(make)]() -> std::vector<float> {
                                              try {
                                                return make();
                                              } catch (const std::exception&) {
                                                return {};
                                              }
                                            }),
                        {}};
    }
    std::vector<float> samples;
    if (song) {
      samples = SynthesizeMusic(ReadMusic(root, NameOf(source), directory));
    } else {
      samples = SynthesizeSound(ReadSoundRecipe(root, NameOf(source)));
    }
    // Here the samples themselves are checked, with anything below 1e-6 taken as silence; the
    // deferred branch can judge by length and volume only.
    const bool silent =
        std::all_of(samples.begin(), samples.end(), [](float s) { return std::abs(s) < 1e-6f; });
    if (samples.empty() || silent) return Failure(origin + ": the recipe makes no sound");
    return ClipResult{AudioClip::FromFloat(NameOf(source), std::move(samples)), {}};
  } catch (const RecipeError& e) {
    return Failure(origin + ": " + e.what());
  } catch (const std::exception& e) {
    // Out of memory or a library fault: still the file's problem as far as the caller can tell.
    return Failure(origin + ": cannot synthesise: " + e.what());
  }
}

ClipResult LoadRecipeFile(const std::filesystem::path& path, bool deferred) {
  // Binary mode keeps the bytes as they are on disk, so a parse error's offset matches the file.
  // An empty file gives empty text and is reported as malformed JSON.
  std::ifstream in(path, std::ios::binary);
  if (!in) return Failure(path.string() + ": cannot read the file");
  std::stringstream text;
  text << in.rdbuf();
  return MakeClip(text.str(), path.string(), path.parent_path(), deferred);
}

}  // namespace

ClipResult SynthesizeRecipeText(std::string_view text, std::string_view source,
                                const std::filesystem::path& directory) {
  return MakeClip(text, source, directory, false);
}

ClipResult LoadSoundRecipe(const std::filesystem::path& path) { return LoadRecipeFile(path, false); }

ClipResult LoadSoundRecipeDeferred(const std::filesystem::path& path) { return LoadRecipeFile(path, true); }

}  // namespace rb
