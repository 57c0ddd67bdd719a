#pragma once
// Turns a sound recipe into samples at 44100 Hz. Pure and deterministic: the same recipe and
// options always give the same samples.
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace rb {

/// How a recipe is played when it is an instrument of a song.
struct SynthOptions {
  double frequencyScale = 1.0;  ///< multiplies every oscillator frequency (the note played)
  std::optional<double> gate;   ///< seconds every layer is held, replacing each layer's duration
  bool normalize = true;        ///< scale the result to the recipe's peak (a song scales its mix)
};

/// Renders the recipe. With `normalize` the peak is exactly the recipe's peak (so never above 1);
/// a silent recipe gives all zeros.
std::vector<float> SynthesizeSound(const SoundRecipe& recipe, const SynthOptions& options = {});

/// How many samples SynthesizeSound gives for the recipe, without rendering them.
std::size_t SoundSampleCount(const SoundRecipe& recipe, const SynthOptions& options = {});

}  // namespace rb
