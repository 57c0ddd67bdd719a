/*
 * Mixes every track's notes into one buffer of exactly the loop's length, then scales the mix to
 * the song's peak. Notes are rendered through SynthesizeSound and cached for the length of one
 * call, so equal notes across tracks share one render.
 */
#include "platform/audio/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSynth.h"

namespace rb {

std::size_t MusicSampleCount(const MusicRecipe& music) {
  return static_cast<std::size_t>(std::llround(music.LengthSeconds() * AudioClip::kSampleRate));
}

std::vector<float> SynthesizeMusic(const MusicRecipe& music) {
  constexpr double kRate = AudioClip::kSampleRate;
  const double stepSeconds = music.StepSeconds();
  const std::size_t total = MusicSampleCount(music);
  std::vector<float> out(total, 0.0f);
  if (total == 0) return out;

  // A song repeats few distinct notes many times; render each once.
  std::map<std::tuple<std::string, int, int>, std::vector<float>> rendered;
  // The returned reference stays valid while later notes are added, because std::map never moves
  // its elements.
  const auto noteSamples = [&](const std::string& name, const SoundRecipe& instrument, int midi,
                               int length) -> const std::vector<float>& {
    const auto key = std::make_tuple(name, midi, length);
    auto it = rendered.find(key);
    if (it != rendered.end()) return it->second;
    SynthOptions options;
    options.frequencyScale = std::pow(2.0, (midi - instrument.baseNote) / 12.0);
    options.gate = length * stepSeconds;
    // Keeps the notes' relative levels; only the finished mix is normalised.
    options.normalize = false;
    return rendered.emplace(key, SynthesizeSound(instrument, options)).first->second;
  };
  const auto stepStart = [&](int step) {
    double t = step * stepSeconds;
    // At 120 beats per minute and 4 steps per beat a step lasts 0.125 s, so swing 0.2 moves step 1
    // to 0.15 s.
    if (music.stepsPerBeat % 2 == 0 && step % 2 == 1) t += music.swing * stepSeconds;
    return static_cast<std::size_t>(std::llround(t * kRate));
  };

  const int songSteps = music.TotalSteps();
  for (const MusicTrack& track : music.tracks) {
    const SoundRecipe& instrument = music.instruments.at(track.instrument);
    int position = 0;
    while (position < songSteps) {
      for (const std::string& name : track.sequence) {
        const MusicPattern& pattern = music.patterns.at(name);
        for (const NoteEvent& note : pattern.notes) {
          // A negative midi plays the instrument's base note, untouched by the track's transpose.
          const int midi = note.midi < 0 ? instrument.baseNote : note.midi + track.transpose;
          const std::vector<float>& samples =
              noteSamples(track.instrument, instrument, std::clamp(midi, 0, 127), note.length);
          const float gain = note.velocity * track.volume;
          const std::size_t start = stepStart(position + note.step) % total;
          for (std::size_t i = 0; i < samples.size(); ++i) {
            // In a loop of 352800 samples, a 2000-sample note starting at 352000 puts its last
            // 1200 samples at the start.
            out[(start + i) % total] += samples[i] * gain;
          }
        }
        position += pattern.steps;
      }
    }
  }

  float peak = 0.0f;
  for (const float s : out) peak = std::max(peak, std::abs(s));
  // A silent mix stays as it is, which avoids dividing by zero.
  if (peak > 0.0f) {
    const float scale = music.peak / peak;
    for (float& s : out) s = std::clamp(s * scale, -music.peak, music.peak);
  }
  return out;
}

}  // namespace rb
