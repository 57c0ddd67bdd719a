#pragma once
// A sound recipe: the data a clip is synthesised from. Layers of oscillators, each shaped by an
// envelope, a pitch slide, vibrato, tremolo, filters, formants and distortion, are mixed at their
// offsets; the mix then passes master filters, distortion and an echo and is normalised to a peak.
// Times are seconds, frequencies Hz, pitch depths semitones, levels linear.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rb {

enum class Waveform { Sine, Square, Saw, Triangle, NoiseWhite, NoisePink };

/// Attack/decay/sustain/release. The layer's `duration` is the time the note is held; release
/// starts then, from wherever the envelope is.
struct EnvelopeRecipe {
  float attack = 0.002f;
  float decay = 0.1f;
  float sustain = 0.0f;  ///< level held after the decay, in [0, 1]
  float release = 0.05f;
  float curve = 2.0f;    ///< shape of decay and release: 1 straight, higher falls faster at first
};

enum class FilterType { LowPass, HighPass, BandPass };

/// A resonant two-pole filter whose cutoff may sweep (exponentially) to `cutoffTo`.
struct FilterRecipe {
  FilterType type = FilterType::LowPass;
  float cutoff = 1000.0f;
  std::optional<float> cutoffTo;
  float sweepTime = 0.0f;   ///< 0: the sweep spans the whole layer (or the whole sound)
  float resonance = 0.707f; ///< Q
};

/// One resonance of a vocal tract; a layer's formants run in parallel and are summed.
struct FormantRecipe {
  float frequency = 700.0f;
  std::optional<float> frequencyTo;  ///< glides over the layer (a vowel changing)
  float q = 8.0f;
  float gain = 1.0f;
};

struct VibratoRecipe {
  float rate = 0.0f;     ///< Hz
  float depth = 0.0f;    ///< semitones at the start
  std::optional<float> depthTo;  ///< semitones at the end
};

struct TremoloRecipe {
  float rate = 0.0f;   ///< Hz
  float depth = 0.0f;  ///< 0 none, 1 fully chopped
};

/// Several detuned copies of the oscillator, spread evenly over ±detune cents.
struct UnisonRecipe {
  int voices = 1;
  float detune = 0.0f;
};

struct LayerRecipe {
  Waveform waveform = Waveform::Sine;
  float frequency = 440.0f;
  std::optional<float> frequencyTo;  ///< pitch slide target (exponential)
  float slideTime = 0.0f;            ///< 0: the slide spans the whole layer
  float duty = 0.5f;                 ///< square pulse width, in (0, 1)
  float duration = 0.1f;             ///< held time before the release
  float offset = 0.0f;               ///< start within the sound
  float volume = 1.0f;
  float distortion = 0.0f;           ///< soft clipping, 0 clean to 1 heavy
  uint32_t seed = 1;                 ///< noise sequence and unison phases
  EnvelopeRecipe envelope;
  VibratoRecipe vibrato;
  TremoloRecipe tremolo;
  UnisonRecipe unison;
  std::vector<FilterRecipe> filters;   ///< in series
  std::vector<FormantRecipe> formants; ///< in parallel, after the filters
};

/// A feedback delay on the mix; the sound is lengthened to let it ring out.
struct EchoRecipe {
  float delay = 0.0f;     ///< 0: no echo
  float feedback = 0.3f;  ///< in [0, 0.95]
  float mix = 0.3f;       ///< wet level, in [0, 1]
};

struct SoundRecipe {
  std::string name;
  std::vector<LayerRecipe> layers;
  std::vector<FilterRecipe> filters;  ///< master, in series
  float distortion = 0.0f;            ///< master
  EchoRecipe echo;
  float peak = 0.9f;                  ///< the mix is scaled so its peak is this, in (0, 1]
  bool loop = false;                  ///< the clip is made to wrap seamlessly
  float loopCrossfade = 0.05f;        ///< seconds blended across the wrap
  int baseNote = 69;                  ///< MIDI note the layers' frequencies stand for (A4)
};

}  // namespace rb
