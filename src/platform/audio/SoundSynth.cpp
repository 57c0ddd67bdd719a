/*
 * Renders a sound recipe to samples. SynthesizeSound mixes the layers at their offsets, sets the
 * length, then runs the master filters, distortion and echo, closes the loop or fades the end, and
 * scales to the peak last. Within a layer, a sample goes through oscillators, filters, formants,
 * envelope, tremolo, distortion and volume in that order. SoundSampleCount predicts the length
 * without rendering by using the same length helpers, so a change to the length in one must be
 * made in the other.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Biquad.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/Oscillator.h"

namespace rb {
namespace {

constexpr double kRate = AudioClip::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Cutoff sweeps recompute their coefficients this often (samples): smooth to the ear, cheap.
constexpr int kSweepInterval = 16;
// Unfaded ends click; this is short enough to keep a hit's attack.
constexpr double kEndFade = 0.002;
constexpr double kMaxEchoTail = 3.0;

// A gate in the options replaces the layer's own held time; a negative one counts as 0, which
// leaves just the release.
double LayerGate(const LayerRecipe& layer, const SynthOptions& options) {
  return options.gate ? std::max(*options.gate, 0.0) : static_cast<double>(layer.duration);
}

double LayerLength(const LayerRecipe& layer, const SynthOptions& options) {
  return LayerGate(layer, options) + layer.envelope.release;
}

double EchoTail(const EchoRecipe& echo) {
  if (echo.delay <= 0.0f || echo.mix <= 0.0f) return 0.0;
  if (echo.feedback <= 0.0f) return echo.delay;
  // Repeats until they fall below -60 dB.
  const double repeats = std::ceil(std::log(0.001) / std::log(static_cast<double>(echo.feedback)));
  // Feedback must stay below 1, where the logarithm reaches 0. With delay 0.25 and feedback 0.3
  // the ratio is 5.7, so 6 repeats give 1.5 s; feedback 0.95 would need 135 repeats, or 33.75 s,
  // and is cut to 3.
  return std::min(echo.delay * repeats, kMaxEchoTail);
}

// Exponential glide from `from` to `to` over `span` seconds, then held.
double Glide(double from, std::optional<float> to, double span, double t) {
  if (!to || span <= 0.0) return from;
  const double u = std::clamp(t / span, 0.0, 1.0);
  // Equal times cover equal ratios: 200 to 800 is at 400 halfway. Both ends must be above zero for
  // this.
  return from * std::pow(static_cast<double>(*to) / from, u);
}

// Soft clipping normalised so a full-scale input stays full scale.
float Distort(float x, float amount) {
  if (amount <= 0.0f) return x;
  // The drive runs from 1 to 25 for amounts up to 1. At 0.5 it is 13, which lifts an input of 0.1
  // to about 0.86.
  const double drive = 1.0 + 24.0 * static_cast<double>(amount);
  return static_cast<float>(std::tanh(drive * x) / std::tanh(drive));
}

// Phase a unison voice starts at: spread so the copies do not all click together.
double UnisonPhase(uint32_t seed, int voice) {
  // Voice 0 starts at phase 0, so a layer without unison begins at the start of its waveform. The
  // others get a hash in [0, 1) that repeats for the same seed.
  if (voice == 0) return 0.0;
  uint32_t h = seed * 2654435761u + static_cast<uint32_t>(voice) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<double>(h % 10007u) / 10007.0;
}

struct SweptFilter {
  const FilterRecipe* recipe = nullptr;
  Biquad biquad;
  double span = 0.0;
};

void UpdateFilter(SweptFilter& f, double t, bool force) {
  if (!force && !f.recipe->cutoffTo) return;
  const double cutoff = Glide(f.recipe->cutoff, f.recipe->cutoffTo, f.span, t);
  f.biquad.Set(f.recipe->type, cutoff, f.recipe->resonance, kRate);
}

std::vector<SweptFilter> MakeFilters(const std::vector<FilterRecipe>& recipes, double length) {
  std::vector<SweptFilter> filters;
  for (const FilterRecipe& r : recipes) {
    SweptFilter f;
    f.recipe = &r;
    f.span = r.sweepTime > 0.0f ? r.sweepTime : length;
    UpdateFilter(f, 0.0, true);
    filters.push_back(f);
  }
  return filters;
}

// Call with i rising one at a time from 0: the biquads carry state from sample to sample, and i is
// also the clock for the sweeps.
float RunFilters(std::vector<SweptFilter>& filters, float x, std::size_t i) {
  const bool sweepNow = i % kSweepInterval == 0;
  const double t = static_cast<double>(i) / kRate;
  for (SweptFilter& f : filters) {
    if (sweepNow && i > 0) UpdateFilter(f, t, false);
    x = f.biquad.Process(x);
  }
  return x;
}

void RenderLayer(const LayerRecipe& layer, const SynthOptions& options, std::vector<float>& out) {
  const double gate = LayerGate(layer, options);
  const double length = LayerLength(layer, options);
  const auto start = static_cast<std::size_t>(std::llround(layer.offset * kRate));
  const auto count = static_cast<std::size_t>(std::llround(length * kRate));
  if (count == 0 || layer.volume <= 0.0f) return;

  const int voices = std::max(layer.unison.voices, 1);
  std::vector<Oscillator> oscillators;
  std::vector<double> detune;
  for (int v = 0; v < voices; ++v) {
    const uint32_t seed = layer.seed + static_cast<uint32_t>(v) * 7919u;
    oscillators.emplace_back(layer.waveform, layer.duty, UnisonPhase(layer.seed, v), seed);
    // Three voices at detune 10 get -10, 0 and +10 cents. One voice is a case of its own because
    // the spread divides by voices - 1.
    const double cents = voices == 1 ? 0.0
                                     : -layer.unison.detune +
                                           2.0 * layer.unison.detune * v / (voices - 1);
    detune.push_back(std::pow(2.0, cents / 1200.0));
  }
  // Detuned copies add up in power rather than in amplitude, so four voices are scaled by 0.5.
  const double unisonGain = 1.0 / std::sqrt(static_cast<double>(voices));

  std::vector<SweptFilter> filters = MakeFilters(layer.filters, length);
  struct Formant {
    const FormantRecipe* recipe = nullptr;
    Biquad biquad;
  };
  std::vector<Formant> formants;
  for (const FormantRecipe& r : layer.formants) {
    Formant f{&r, {}};
    f.biquad.Set(FilterType::BandPass, r.frequency, r.q, kRate);
    formants.push_back(f);
  }

  const double base = layer.frequency * options.frequencyScale;
  // The target is scaled with the base, so a transposed note keeps the interval of its slide.
  const std::optional<float> slideTo =
      layer.frequencyTo ? std::optional<float>(static_cast<float>(*layer.frequencyTo *
                                                                  options.frequencyScale))
                        : std::nullopt;
  const double slideSpan = layer.slideTime > 0.0f ? layer.slideTime : length;
  const double vibratoPhaseStep = kTwoPi * layer.vibrato.rate / kRate;
  const double tremoloPhaseStep = kTwoPi * layer.tremolo.rate / kRate;

  if (out.size() < start + count) out.resize(start + count, 0.0f);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    double frequency = Glide(base, slideTo, slideSpan, t);
    if (layer.vibrato.rate > 0.0f) {
      const double depth =
          layer.vibrato.depthTo
              ? layer.vibrato.depth + (*layer.vibrato.depthTo - layer.vibrato.depth) * (t / length)
              : layer.vibrato.depth;
      // The phase comes from the sample index, so no rounding error builds up. A depth of 1 swings
      // the pitch by a factor of about 1.059 each way.
      frequency *= std::pow(2.0, depth * std::sin(vibratoPhaseStep * static_cast<double>(i)) / 12.0);
    }
    double x = 0.0;
    for (int v = 0; v < voices; ++v) {
      x += oscillators[static_cast<std::size_t>(v)].Next(frequency * detune[static_cast<std::size_t>(v)], kRate);
    }
    float s = static_cast<float>(x * unisonGain);
    s = RunFilters(filters, s, i);
    if (!formants.empty()) {
      float sum = 0.0f;
      const bool sweepNow = i % kSweepInterval == 0 && i > 0;
      for (Formant& f : formants) {
        if (sweepNow && f.recipe->frequencyTo) {
          f.biquad.Set(FilterType::BandPass, Glide(f.recipe->frequency, f.recipe->frequencyTo, length, t),
                       f.recipe->q, kRate);
        }
        sum += f.recipe->gain * f.biquad.Process(s);
      }
      s = sum;
    }
    float level = EnvelopeLevel(layer.envelope, t, gate);
    if (layer.tremolo.rate > 0.0f) {
      // The wobble starts at 0, which is full level, and reaches 1 half a cycle later, where depth
      // 0.5 halves the level.
      const double wobble = 0.5 - 0.5 * std::cos(tremoloPhaseStep * static_cast<double>(i));
      level *= static_cast<float>(1.0 - layer.tremolo.depth * wobble);
    }
    // The level goes in before the distortion, so a fading note also gets cleaner; volume comes
    // after, so it does not change the tone.
    s = Distort(s * level, layer.distortion);
    out[start + i] += s * layer.volume;
  }
}

void ApplyEcho(const EchoRecipe& echo, std::vector<float>& out) {
  if (echo.delay <= 0.0f || echo.mix <= 0.0f) return;
  const auto delay = static_cast<std::size_t>(std::llround(echo.delay * kRate));
  if (delay == 0) return;
  std::vector<float> line(delay, 0.0f);
  std::size_t head = 0;
  for (float& sample : out) {
    const float delayed = line[head];
    // Stores the dry sample before the wet part is added below. With feedback and mix at 0.3, an
    // impulse of 1 repeats at 0.3 and then 0.09.
    line[head] = sample + delayed * echo.feedback;
    head = (head + 1) % delay;
    sample += delayed * echo.mix;
  }
}

// Samples of a loop's crossfade, for a mix of `size` samples.
std::size_t LoopFade(std::size_t size, double crossfade) {
  const auto fade = static_cast<std::size_t>(std::llround(crossfade * kRate));
  // Half the mix at most, so that the head and tail being blended do not overlap.
  return std::min(fade, size / 2);
}

// Seconds of the layers' mix before any echo tail.
double MixSeconds(const SoundRecipe& recipe, const SynthOptions& options) {
  double length = 0.0;
  for (const LayerRecipe& layer : recipe.layers) length = std::max(length, layer.offset + LayerLength(layer, options));
  return length;
}

double TailSeconds(const SoundRecipe& recipe) { return recipe.loop ? 0.0 : EchoTail(recipe.echo); }

std::size_t MixSamples(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kRate)); }

// Blends the last `fade` samples into the first ones and drops them, so the end runs on into the
// start without a seam.
void MakeLoop(std::vector<float>& out, double crossfade) {
  const std::size_t fade = LoopFade(out.size(), crossfade);
  if (fade == 0) return;
  const std::size_t length = out.size() - fade;
  for (std::size_t i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / static_cast<float>(fade);
    // With 1000 samples and a fade of 100, the new first sample is the old sample 900, which used
    // to follow 899, now the last.
    out[i] = out[i] * w + out[length + i] * (1.0f - w);
  }
  out.resize(length);
}

void FadeEnd(std::vector<float>& out) {
  const auto fade = std::min(out.size(), static_cast<std::size_t>(kEndFade * kRate));
  for (std::size_t i = 0; i < fade; ++i) {
    // Counts back from the end, so the very last sample becomes 0.
    out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
}

}  // namespace

std::vector<float> SynthesizeSound(const SoundRecipe& recipe, const SynthOptions& options) {
  std::vector<float> out;
  for (const LayerRecipe& layer : recipe.layers) RenderLayer(layer, options, out);
  const double length = MixSeconds(recipe, options);
  const double tail = TailSeconds(recipe);
  // Fixes the length before the echo runs, as ApplyEcho adds no samples. It also evens out layers
  // whose start and length were rounded separately.
  out.resize(MixSamples(length + tail), 0.0f);

  if (!recipe.filters.empty()) {
    std::vector<SweptFilter> filters = MakeFilters(recipe.filters, length + tail);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = RunFilters(filters, out[i], i);
  }
  if (recipe.distortion > 0.0f) {
    for (float& s : out) s = Distort(s, recipe.distortion);
  }
  ApplyEcho(recipe.echo, out);
  if (recipe.loop) {
    MakeLoop(out, recipe.loopCrossfade);
  } else {
    FadeEnd(out);
  }
  if (options.normalize) {
    float peak = 0.0f;
    for (const float s : out) peak = std::max(peak, std::abs(s));
    // Total silence is left as it is, since there is no peak to divide by. A peak of 0.5 with a
    // target of 0.9 gives a scale of 1.8.
    if (peak > 0.0f) {
      const float scale = recipe.peak / peak;
      for (float& s : out) s = std::clamp(s * scale, -recipe.peak, recipe.peak);
    }
  }
  return out;
}

std::size_t SoundSampleCount(const SoundRecipe& recipe, const SynthOptions& options) {
  const std::size_t mix = MixSamples(MixSeconds(recipe, options) + TailSeconds(recipe));
  return recipe.loop ? mix - LoopFade(mix, recipe.loopCrossfade) : mix;
}

}  // namespace rb
