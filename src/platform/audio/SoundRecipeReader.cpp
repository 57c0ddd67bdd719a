/*
 * Builds a SoundRecipe from a JSON tree and checks it on the way, so the synthesiser gets values
 * within known ranges. ReadSoundRecipe walks the root, calls ReadLayer for each layer and uses
 * ReadFilters for both the layers and the whole mix. Optional fields mostly fall back to the
 * recipe structs' own defaults, which keeps those defaults in one place. A bad value leaves by
 * exception, so no half-filled recipe is returned.
 */
#include "platform/audio/SoundRecipeReader.h"

#include <array>
#include <cctype>
#include <utility>

namespace rb {
namespace {

constexpr float kMaxSeconds = 60.0f;
// Must stay above zero: the synthesiser glides by the ratio of end to start frequency, which a
// start of 0 would break.
constexpr float kMinFrequency = 1.0f;
constexpr float kMaxFrequency = 20000.0f;

Waveform ReadWaveform(const JsonFieldReader& layer) {
  static constexpr std::array<std::pair<std::string_view, Waveform>, 6> kNames{{
      {"sine", Waveform::Sine},
      {"square", Waveform::Square},
      {"saw", Waveform::Saw},
      {"triangle", Waveform::Triangle},
      {"noise_white", Waveform::NoiseWhite},
      {"noise_pink", Waveform::NoisePink},
  }};
  // The member's own reader is kept so that Fail names the oscillator field and not the whole
  // layer. Names match exactly, so "Sine" is rejected.
  const JsonFieldReader field = layer.Member("oscillator");
  const std::string name = field.AsString();
  for (const auto& [key, waveform] : kNames) {
    if (key == name) return waveform;
  }
  field.Fail("unknown oscillator '" + name +
             "' (expected sine, square, saw, triangle, noise_white or noise_pink)");
}

EnvelopeRecipe ReadEnvelope(const JsonFieldReader& e) {
  e.RequireObject({"attack", "decay", "sustain", "release", "curve"});
  EnvelopeRecipe env;
  env.attack = e.Number("attack", env.attack, 0.0f, kMaxSeconds);
  env.decay = e.Number("decay", env.decay, 0.0f, kMaxSeconds);
  env.sustain = e.Number("sustain", env.sustain, 0.0f, 1.0f);
  env.release = e.Number("release", env.release, 0.0f, kMaxSeconds);
  env.curve = e.Number("curve", env.curve, 0.25f, 8.0f);
  return env;
}

FilterRecipe ReadFilter(const JsonFieldReader& f) {
  f.RequireObject({"type", "cutoff", "cutoff_to", "sweep_time", "resonance"});
  FilterRecipe filter;
  const JsonFieldReader type = f.Member("type");
  const std::string name = type.AsString();
  if (name == "lowpass") {
    filter.type = FilterType::LowPass;
  } else if (name == "highpass") {
    filter.type = FilterType::HighPass;
  } else if (name == "bandpass") {
    filter.type = FilterType::BandPass;
  } else {
    type.Fail("unknown filter '" + name + "' (expected lowpass, highpass or bandpass)");
  }
  // The lower bound keeps the sweep's end-to-start ratio defined. Without cutoff_to the optional
  // stays empty and the filter is fixed.
  filter.cutoff = f.RequiredNumber("cutoff", 10.0f, kMaxFrequency);
  filter.cutoffTo = f.OptionalNumber("cutoff_to", 10.0f, kMaxFrequency);
  // Zero means the sweep takes the whole length of the sound being filtered.
  filter.sweepTime = f.Number("sweep_time", 0.0f, 0.0f, kMaxSeconds);
  filter.resonance = f.Number("resonance", filter.resonance, 0.1f, 30.0f);
  return filter;
}

// Keeps the listed order, which matters because the filters run one after another. No "filters"
// key gives an empty list, which lets the signal through unchanged.
std::vector<FilterRecipe> ReadFilters(const JsonFieldReader& owner) {
  std::vector<FilterRecipe> filters;
  if (!owner.Has("filters")) return filters;
  const JsonFieldReader list = owner.Member("filters");
  for (std::size_t i = 0; i < list.ArraySize(); ++i) filters.push_back(ReadFilter(list.Element(i)));
  return filters;
}

// Reads one band-pass of a parallel bank. Once a layer has formants, only their weighted sum is
// heard, so a gain of 0 mutes that band.
FormantRecipe ReadFormant(const JsonFieldReader& f) {
  f.RequireObject({"frequency", "frequency_to", "q", "gain"});
  FormantRecipe formant;
  formant.frequency = f.RequiredNumber("frequency", 50.0f, kMaxFrequency);
  formant.frequencyTo = f.OptionalNumber("frequency_to", 50.0f, kMaxFrequency);
  formant.q = f.Number("q", formant.q, 0.5f, 30.0f);
  formant.gain = f.Number("gain", formant.gain, 0.0f, 4.0f);
  return formant;
}

LayerRecipe ReadLayer(const JsonFieldReader& l, std::size_t index) {
  l.RequireObject({"oscillator", "frequency", "frequency_to", "slide_time", "duty", "duration",
                   "offset", "volume", "distortion", "seed", "envelope", "vibrato", "tremolo",
                   "unison", "filters", "formants"});
  LayerRecipe layer;
  layer.waveform = ReadWaveform(l);
  layer.frequency = l.Number("frequency", layer.frequency, kMinFrequency, kMaxFrequency);
  layer.frequencyTo = l.OptionalNumber("frequency_to", kMinFrequency, kMaxFrequency);
  // As with filter sweeps, zero spreads the slide over the whole layer, release included.
  layer.slideTime = l.Number("slide_time", 0.0f, 0.0f, kMaxSeconds);
  layer.duty = l.Number("duty", layer.duty, 0.01f, 0.99f);
  layer.duration = l.Number("duration", layer.duration, 0.0f, kMaxSeconds);
  layer.offset = l.Number("offset", 0.0f, 0.0f, kMaxSeconds);
  layer.volume = l.Number("volume", layer.volume, 0.0f, 4.0f);
  layer.distortion = l.Number("distortion", 0.0f, 0.0f, 1.0f);
  // Each layer gets its own noise unless told otherwise, so two noise layers never cancel.
  layer.seed = static_cast<uint32_t>(l.Integer("seed", static_cast<int>(index) + 1, 0, 1 << 30));
  if (l.Has("envelope")) layer.envelope = ReadEnvelope(l.Member("envelope"));
  if (l.Has("vibrato")) {
    const JsonFieldReader v = l.Member("vibrato");
    v.RequireObject({"rate", "depth", "depth_to"});
    layer.vibrato.rate = v.RequiredNumber("rate", 0.0f, 100.0f);
    // Depth is in semitones, so 24 is two octaves each way. With the default of 0 a vibrato that
    // gives only a rate has no effect.
    layer.vibrato.depth = v.Number("depth", 0.0f, 0.0f, 24.0f);
    layer.vibrato.depthTo = v.OptionalNumber("depth_to", 0.0f, 24.0f);
  }
  if (l.Has("tremolo")) {
    const JsonFieldReader t = l.Member("tremolo");
    t.RequireObject({"rate", "depth"});
    layer.tremolo.rate = t.RequiredNumber("rate", 0.0f, 200.0f);
    layer.tremolo.depth = t.Number("depth", 0.5f, 0.0f, 1.0f);
  }
  if (l.Has("unison")) {
    const JsonFieldReader u = l.Member("unison");
    u.RequireObject({"voices", "detune"});
    // Each voice is a further oscillator run for every sample, so cost grows with this number.
    // Detune is in cents: 100 puts the outer voices a semitone below and above.
    layer.unison.voices = u.Integer("voices", 1, 1, 8);
    layer.unison.detune = u.Number("detune", 0.0f, 0.0f, 100.0f);
  }
  layer.filters = ReadFilters(l);
  if (l.Has("formants")) {
    const JsonFieldReader list = l.Member("formants");
    for (std::size_t i = 0; i < list.ArraySize(); ++i) {
      layer.formants.push_back(ReadFormant(list.Element(i)));
    }
  }
  return layer;
}

}  // namespace

// Adds letter, accidental and octave. "Bb2" starts at 11 for B, drops to 10 for the flat, and
// gives (2 + 1) * 12 + 10 = 46.
std::optional<int> ParseNoteName(std::string_view text) {
  static constexpr std::array<int, 7> kSemitones{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  // A letter and a digit are the least a name can hold. This also keeps the read of text[1] inside
  // the text.
  if (text.size() < 2) return std::nullopt;
  // The cast is needed because toupper is undefined for negative char values. Lower case is
  // accepted, so "bb2" is also B flat 2.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = kSemitones[static_cast<std::size_t>(letter - 'A')];
  std::size_t i = 1;
  // The semitone may leave 0 to 11 here and is not wrapped, since the sum below carries it over:
  // "Cb4" is -1 + 60 = 59, the same as "B3".
  if (text[i] == '#') {
    ++semitone;
    ++i;
  } else if (text[i] == 'b') {
    --semitone;
    ++i;
  }
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  // Exactly one digit must remain, so "A10" and "A4x" fail. The length test comes first: for "A#"
  // the index is already at the end and text[i] must not be read.
  if (i + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  const int octave = (text[i] - '0') * (negative ? -1 : 1);
  const int midi = (octave + 1) * 12 + semitone;
  // "C-1" is 0 and "G9" is 127, the two ends. "Cb-1" comes to -1 and "G#9" to 128, so both are
  // refused.
  if (midi < 0 || midi > 127) return std::nullopt;
  return midi;
}

SoundRecipe ReadSoundRecipe(const JsonFieldReader& root, std::string name) {
  root.RequireObject({"layers", "filters", "distortion", "echo", "peak", "loop", "base_note"});
  SoundRecipe recipe;
  recipe.name = std::move(name);
  const JsonFieldReader layers = root.Member("layers");
  if (layers.ArraySize() == 0) layers.Fail("needs at least one layer");
  for (std::size_t i = 0; i < layers.ArraySize(); ++i) {
    recipe.layers.push_back(ReadLayer(layers.Element(i), i));
  }
  recipe.filters = ReadFilters(root);
  recipe.distortion = root.Number("distortion", 0.0f, 0.0f, 1.0f);
  if (root.Has("echo")) {
    const JsonFieldReader e = root.Member("echo");
    e.RequireObject({"delay", "feedback", "mix"});
    recipe.echo.delay = e.RequiredNumber("delay", 0.0f, 2.0f);
    // Staying below 1 makes every repeat quieter than the last, and the echo tail calculation
    // divides by the logarithm of this value.
    recipe.echo.feedback = e.Number("feedback", recipe.echo.feedback, 0.0f, 0.95f);
    recipe.echo.mix = e.Number("mix", recipe.echo.mix, 0.0f, 1.0f);
  }
  recipe.peak = root.Number("peak", recipe.peak, 0.01f, 1.0f);
  if (root.Has("loop")) {
    const JsonFieldReader loop = root.Member("loop");
    loop.RequireObject({"crossfade"});
    // The key's presence turns looping on; an empty object loops with the default crossfade.
    recipe.loop = true;
    recipe.loopCrossfade = loop.Number("crossfade", recipe.loopCrossfade, 0.0f, 1.0f);
  }
  if (root.Has("base_note")) {
    const JsonFieldReader note = root.Member("base_note");
    const std::optional<int> midi = ParseNoteName(note.AsString());
    if (!midi) note.Fail("not a note name such as A4, C#3 or Bb2");
    recipe.baseNote = *midi;
  }
  return recipe;
}

}  // namespace rb
