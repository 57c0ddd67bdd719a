#pragma once
// A song: instruments (sound recipes) playing patterns of notes on a step grid, looped.
#include <map>
#include <string>
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace rb {

/// One note of a pattern.
struct NoteEvent {
  int step = 0;          ///< first step, from the pattern's start
  int length = 1;        ///< steps held
  int midi = 69;         ///< note played (an instrument's base note plays it unchanged)
  float velocity = 1.0f; ///< level, in [0, 1]
};

struct MusicPattern {
  int steps = 0;  ///< length of the pattern
  std::vector<NoteEvent> notes;
};

/// An instrument playing a sequence of patterns, repeated to fill the song.
struct MusicTrack {
  std::string instrument;
  std::vector<std::string> sequence;  ///< pattern names, back to back
  float volume = 1.0f;
  int transpose = 0;  ///< semitones
};

struct MusicRecipe {
  std::string name;
  float tempo = 120.0f;  ///< beats per minute
  int bars = 4;          ///< length of the loop
  int beatsPerBar = 4;
  int stepsPerBeat = 4;  ///< grid resolution (4: sixteenth notes)
  float swing = 0.0f;    ///< off-beat steps are late by this fraction of a step, in [0, 0.5)
  float peak = 0.6f;     ///< songs sit under the effects
  std::map<std::string, SoundRecipe> instruments;
  std::map<std::string, MusicPattern> patterns;
  std::vector<MusicTrack> tracks;

  /// Number of grid steps in the loop.
  int TotalSteps() const { return bars * beatsPerBar * stepsPerBeat; }
  /// Seconds of one step.
  double StepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
  /// Seconds of the whole loop.
  double LengthSeconds() const { return TotalSteps() * StepSeconds(); }
};

}  // namespace rb
