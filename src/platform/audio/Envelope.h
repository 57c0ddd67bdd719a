#pragma once
// The level an ADSR envelope gives at a moment of a held note.
#include "platform/audio/SoundRecipe.h"

namespace rb {

/// Level in [0, 1] at `time` seconds after the note starts, for a note held `gate` seconds.
/// Before the gate: attack (linear rise), decay (curved fall to the sustain level), sustain.
/// After it: release from the level reached at the gate down to 0 over `release` seconds.
float EnvelopeLevel(const EnvelopeRecipe& envelope, double time, double gate);

}  // namespace rb
