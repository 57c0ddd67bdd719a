#pragma once
// Renders a song to one seamless loop. Deterministic, like the sound synthesiser.
#include <cstddef>
#include <vector>

#include "platform/audio/MusicRecipe.h"

namespace rb {

/// Renders `music` at 44100 Hz: exactly LengthSeconds() long, with every note's tail wrapped
/// onto the start so the loop has no seam, normalised to the song's peak.
std::vector<float> SynthesizeMusic(const MusicRecipe& music);

/// How many samples SynthesizeMusic gives for the song, without rendering them.
std::size_t MusicSampleCount(const MusicRecipe& music);

}  // namespace rb
