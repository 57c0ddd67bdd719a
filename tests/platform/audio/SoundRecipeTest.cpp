// Recipe files: their errors, and what the synthesiser makes of them.
#include <string>

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/Envelope.h"
#include "platform/audio/SoundRecipeLoader.h"
#include "platform/audio/SoundRecipeReader.h"

namespace rb {
namespace {

// One faulty recipe and the parts its error must contain. The first member only labels the case in
// a failure's trace.
struct ErrorCase {
  const char* what;
  const char* text;
  const char* field;    // must appear in the message after the file name
  const char* problem;  // and this explanation
};

TEST(SoundRecipeErrors, NameTheFileAndTheField) {
  // Field paths count layers and filters from zero, so a fault in the second layer is reported
  // under layers[1]. Malformed JSON has no field to name, so those cases expect the line number
  // between colons instead; in the second one the colon after the key is missing on line three.
  const ErrorCase cases[] = {
      {"bad JSON", R"({"layers": [ {"oscillator": "sine",, } ]})", ":1:", "malformed JSON"},
      {"bad JSON, line three", "{\n  \"layers\": [\n    {\"oscillator\" \"sine\"}\n  ]\n}", ":3:",
       "malformed JSON"},
      {"unknown oscillator", R"({"layers": [{"oscillator": "sinus"}]})", "layers[0].oscillator",
       "unknown oscillator 'sinus'"},
      {"negative duration",
       R"({"layers": [{"oscillator": "sine"}, {"oscillator": "saw", "duration": -0.2}]})",
       "layers[1].duration", "must not be negative"},
      {"negative release", R"({"layers": [{"oscillator": "sine", "envelope": {"release": -1}}]})",
       "layers[0].envelope.release", "must not be negative"},
      {"misspelt key", R"({"layers": [{"oscillator": "sine", "frequncy": 300}]})",
       "layers[0].frequncy", "unknown key"},
      {"wrong type", R"({"peak": "loud", "layers": [{"oscillator": "sine"}]})", "peak",
       "expected a number"},
      {"out of range", R"({"layers": [{"oscillator": "sine", "frequency": 90000}]})",
       "layers[0].frequency", "between"},
      {"missing layers", R"({"peak": 0.5})", "layers", "missing"},
      {"empty layers", R"({"layers": []})", "layers", "at least one layer"},
      {"unknown filter",
       R"({"layers": [{"oscillator": "sine", "filters": [{"type": "notch", "cutoff": 100}]}]})",
       "layers[0].filters[0].type", "unknown filter 'notch'"},
      {"filter without cutoff",
       R"({"layers": [{"oscillator": "sine", "filters": [{"type": "lowpass"}]}]})",
       "layers[0].filters[0].cutoff", "missing"},
      {"bad note", R"({"base_note": "H2", "layers": [{"oscillator": "sine"}]})", "base_note",
       "not a note name"},
      {"not an object", R"([1, 2])", "", "expected an object"},
      {"silent", R"({"layers": [{"oscillator": "sine", "volume": 0}]})", "", "makes no sound"},
  };
  test::MessageCapture quiet;
  const test::ScratchDir dir;
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto path = dir.Write("broken_recipe.json", c.text);
    const ClipResult result = LoadSoundRecipe(path);
    ASSERT_FALSE(result.IsOk());
    // Searching backwards from position 0 can only match at the very start, so this demands that
    // the message begins with the full path.
    EXPECT_EQ(result.error.rfind(path.string(), 0), 0u) << result.error;
    // The search starts after the path, so a folder or file name that happens to contain the
    // field's text cannot satisfy the check.
    EXPECT_NE(result.error.find(c.field, path.string().size()), std::string::npos) << result.error;
    EXPECT_NE(result.error.find(c.problem), std::string::npos) << result.error;
  }
}

TEST(SoundRecipeErrors, MissingFileIsNamed) {
  const ClipResult result = LoadSoundRecipe("/nonexistent/whoosh.json");
  ASSERT_FALSE(result.IsOk());
  EXPECT_NE(result.error.find("/nonexistent/whoosh.json"), std::string::npos);
}

// A "comment" key is accepted in the recipe itself, in a layer and in an envelope, whereas other
// keys the reader does not know are errors, as the misspelt key case above shows.
TEST(SoundRecipeErrors, CommentsAreAllowedAnywhere) {
  const ClipResult result = SynthesizeRecipeText(
      R"({"comment": "a test", "layers": [{"comment": "body", "oscillator": "sine",
          "envelope": {"comment": "short", "decay": 0.05}}]})",
      "commented.json");
  EXPECT_TRUE(result.IsOk()) << result.error;
}

// Turns recipe text into samples for the synthesis tests. It uses EXPECT because GoogleTest's
// ASSERT macros need a function that returns void; a recipe that fails to synthesise therefore
// marks the test as failed and yields an empty vector.
std::vector<float> Render(const std::string& text) {
  const ClipResult result = SynthesizeRecipeText(text, "test.json");
  EXPECT_TRUE(result.IsOk()) << result.error;
  return result.IsOk() ? test::SamplesOf(*result.clip) : std::vector<float>{};
}

TEST(SoundSynthesis, SameRecipeGivesTheSameSamples) {
  // Combines the features most likely to carry state from one render to the next: both kinds of
  // noise, a sweeping filter, detuned voices, vibrato and an echo. Leftover state in any of them
  // would make the second render differ from the first.
  const std::string recipe = R"({"layers": [
      {"oscillator": "noise_pink", "duration": 0.2, "filters": [{"type": "bandpass", "cutoff": 500,
       "cutoff_to": 3000}]},
      {"oscillator": "saw", "frequency": 110, "unison": {"voices": 3, "detune": 15},
       "vibrato": {"rate": 5, "depth": 0.5}, "duration": 0.2, "distortion": 0.4},
      {"oscillator": "noise_white", "offset": 0.1, "duration": 0.05}],
    "echo": {"delay": 0.05, "feedback": 0.4}})";
  const std::vector<float> first = Render(recipe);
  const std::vector<float> second = Render(recipe);
  // Two failed renders would both be empty and so compare equal, which is why this comes before
  // the comparison.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, second);

  // A different noise seed is a different sound: determinism is not constant output.
  const std::vector<float> reseeded = Render(R"({"layers": [{"oscillator": "noise_white",
      "duration": 0.2, "seed": 7}]})");
  const std::vector<float> original = Render(R"({"layers": [{"oscillator": "noise_white",
      "duration": 0.2, "seed": 8}]})");
  EXPECT_NE(reseeded, original);
}

// Four layers at volume 4, a resonant filter and an echo feeding back at 0.9 push the raw sum far
// above full scale. Hitting the requested peak to within 1e-6 is only possible if the level is set
// on the finished mix, after distortion and echo; scaling any earlier would let those stages move
// the peak again.
TEST(SoundSynthesis, LoudLayersNeverClipAndReachTheRequestedPeak) {
  struct Case {
    const char* peak;
    float expected;
  };
  for (const Case c : {Case{"1.0", 1.0f}, Case{"0.9", 0.9f}, Case{"0.25", 0.25f}}) {
    SCOPED_TRACE(c.peak);
    const std::vector<float> s = Render(std::string(R"({"peak": )") + c.peak + R"(,
      "distortion": 0.2, "echo": {"delay": 0.03, "feedback": 0.9, "mix": 1.0},
      "layers": [
        {"oscillator": "square", "frequency": 80, "volume": 4, "duration": 0.3},
        {"oscillator": "saw", "frequency": 81, "volume": 4, "duration": 0.3, "distortion": 1},
        {"oscillator": "noise_white", "volume": 4, "duration": 0.3,
         "filters": [{"type": "lowpass", "cutoff": 200, "resonance": 30}]},
        {"oscillator": "sine", "frequency": 60, "volume": 4, "duration": 0.3}]})");
    EXPECT_NEAR(test::Peak(s), c.expected, 1e-6f);
  }
}

TEST(SoundSynthesis, OscillatorsPlayTheirFrequency) {
  for (const char* wave : {"sine", "square", "saw", "triangle"}) {
    SCOPED_TRACE(wave);
    // The envelope holds a constant level with no attack or release, so only the waveform decides
    // where the signal crosses zero. At 44100 samples a second, 441 Hz is 100 samples a cycle, so
    // the measurement leaves out one cycle at either end.
    const std::vector<float> s = Render(std::string(R"({"layers": [{"oscillator": ")") + wave +
                                        R"(", "frequency": 441, "duration": 1.0,
        "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})");
    EXPECT_NEAR(test::ZeroCrossingFrequency(s, 100, s.size() - 100), 441.0, 3.0);
  }
}

TEST(SoundSynthesis, PitchSlideGlidesFromStartToTarget) {
  const std::vector<float> s = Render(R"({"layers": [{"oscillator": "sine", "frequency": 200,
      "frequency_to": 800, "slide_time": 0.5, "duration": 1.0,
      "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})");
  const std::size_t window = 4410;  // 0.1 s
  // The window covers the first 0.1 s of a 0.5 s slide and accepts 195 to 245 Hz. A glide that
  // rises by equal ratios averages about 230 Hz there, while one that rises by equal steps in
  // hertz would average 260 Hz and fail.
  EXPECT_NEAR(test::ZeroCrossingFrequency(s, 0, window), 220.0, 25.0);
  // The slide is over at 0.5 s, so the last 0.1 s of the sound must simply hold the target.
  EXPECT_NEAR(test::ZeroCrossingFrequency(s, s.size() - window, s.size()), 800.0, 15.0);
}

TEST(SoundSynthesis, FiltersShapeTheSpectrum) {
  // Splices one filter into an otherwise identical noise recipe, so differences between the
  // renders below come from the filter alone.
  const auto noise = [](const char* filter) {
    return Render(std::string(R"({"layers": [{"oscillator": "noise_white", "duration": 0.5,
        "envelope": {"attack": 0, "decay": 0, "sustain": 1}, "filters": [)") + filter + "]}]}");
  };
  const std::vector<float> plain = noise("");
  const std::vector<float> low = noise(R"({"type": "lowpass", "cutoff": 400})");
  const std::vector<float> high = noise(R"({"type": "highpass", "cutoff": 8000})");
  const std::vector<float> band = noise(R"({"type": "bandpass", "cutoff": 1000, "resonance": 8})");
  const double plainRate = test::ZeroCrossingFrequency(plain, 0, plain.size());
  EXPECT_LT(test::ZeroCrossingFrequency(low, 0, low.size()), plainRate / 8.0);
  EXPECT_GT(test::ZeroCrossingFrequency(high, 0, high.size()), plainRate);
  // The band keeps its centre and drops what lies two octaves either side.
  const double plainTilt = test::PowerAt(plain, 1000.0) / test::PowerAt(plain, 4000.0);
  // Noise never has exactly equal power at two single frequencies. Measuring against the
  // unfiltered ratio takes out that chance imbalance and leaves what the filter did.
  EXPECT_GT(test::PowerAt(band, 1000.0) / test::PowerAt(band, 4000.0), 100.0 * plainTilt);
  EXPECT_GT(test::PowerAt(band, 1000.0) / test::PowerAt(band, 250.0), 100.0);
}

TEST(SoundSynthesis, LayersLastTheirOffsetDurationAndRelease) {
  const std::vector<float> s = Render(R"({"layers": [
      {"oscillator": "sine", "duration": 0.1, "envelope": {"release": 0.05}},
      {"oscillator": "sine", "offset": 0.3, "duration": 0.2, "envelope": {"release": 0.1}}]})");
  // The later layer decides the length: 0.3 s offset, 0.2 s duration and 0.1 s release make 0.6 s,
  // or 26460 samples.
  EXPECT_EQ(s.size(), static_cast<std::size_t>(std::lround(0.6 * AudioClip::kSampleRate)));
  // Between the first layer's end (0.15 s) and the second's start (0.3 s) there is silence.
  EXPECT_EQ(test::Rms(s, 6700, 13200), 0.0);
  // The first layer ends at sample 6615 and the second starts at 13230. The silent range above
  // stays inside that gap, and this one begins just after the second layer does.
  EXPECT_GT(test::Rms(s, 13300, 15000), 0.01);
}

TEST(SoundSynthesis, EchoRingsOnAfterTheSound) {
  const std::vector<float> dry = Render(R"({"layers": [{"oscillator": "sine", "duration": 0.05}]})");
  const std::vector<float> wet = Render(R"({"layers": [{"oscillator": "sine", "duration": 0.05}],
      "echo": {"delay": 0.1, "feedback": 0.5, "mix": 0.5}})");
  // 4410 samples are one echo delay of 0.1 s, so the render must be extended by more than that for
  // the first repeat to be heard in full.
  ASSERT_GT(wet.size(), dry.size() + 4410);
  EXPECT_GT(test::Rms(wet, 4410, 4410 + 2205), 0.01);  // the first repeat, at 0.1 s
}

TEST(SoundSynthesis, LoopRecipesWrapWithoutASeam) {
  // 97.3 Hz does not fit the loop a whole number of times, so an unblended wrap would jump.
  const auto render = [](const char* crossfade) {
    return Render(std::string(R"({"loop": {"crossfade": )") + crossfade + R"(}, "layers": [
        {"oscillator": "sine", "frequency": 97.3, "duration": 0.5,
         "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}}]})");
  };
  // The largest jump between neighbouring samples is the yardstick for the wrap: a seamless loop
  // steps from its last sample to its first no further than it steps elsewhere.
  const auto largestStep = [](const std::vector<float>& s) {
    float step = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
  };
  const std::vector<float> blended = render("0.05");
  // The crossfade overlaps the end of the sound with its start, so the loop is shorter by that
  // much: 0.5 s less 0.05 s leaves 0.45 s.
  EXPECT_EQ(blended.size(), static_cast<std::size_t>(std::lround(0.45 * AudioClip::kSampleRate)));
  EXPECT_LE(std::abs(blended.front() - blended.back()), largestStep(blended) * 1.01f);

  const std::vector<float> raw = render("0");
  EXPECT_EQ(raw.size(), static_cast<std::size_t>(std::lround(0.5 * AudioClip::kSampleRate)));
  // In 0.5 s the sine runs 48.65 cycles. Starting from zero, it stops near -0.8 of its amplitude,
  // while its steepest step is about 0.014 of it, so the jump at the wrap is over fifty steps high
  // and clears the factor of 10 easily.
  EXPECT_GT(std::abs(raw.front() - raw.back()), 10.0f * largestStep(raw));
}

TEST(Envelope, RisesDecaysHoldsAndReleases) {
  // In order: attack 0.1 s, decay 0.2 s, sustain level 0.5, release 0.4 s, and the curve.
  const EnvelopeRecipe e{0.1f, 0.2f, 0.5f, 0.4f, 1.0f};  // straight segments
  // Here gate is the moment the note is released, on the same clock as time.
  struct Case {
    double time, gate;
    float level;
  };
  // With the gate at 1.0, time 0.2 is halfway through the decay from 1 to 0.5, giving 0.75, and
  // time 1.2 is halfway through the release from 0.5, giving 0.25. With the gate at 0.05, the
  // release starts from the 0.5 the attack had reached and is down to half of that 0.2 s later.
  for (const Case c : {Case{0.0, 1.0, 0.0f}, Case{0.05, 1.0, 0.5f}, Case{0.1, 1.0, 1.0f},
                       Case{0.2, 1.0, 0.75f}, Case{0.6, 1.0, 0.5f}, Case{1.2, 1.0, 0.25f},
                       Case{1.4, 1.0, 0.0f}, Case{-1.0, 1.0, 0.0f},
                       // Released during the attack: falls from where it got to.
                       Case{0.05, 0.05, 0.5f}, Case{0.25, 0.05, 0.25f}}) {
    SCOPED_TRACE(testing::Message() << "t=" << c.time << " gate=" << c.gate);
    EXPECT_NEAR(EnvelopeLevel(e, c.time, c.gate), c.level, 1e-5f);
  }
}

TEST(NoteNames, ParseToMidiNumbers) {
  struct Case {
    const char* text;
    std::optional<int> midi;
  };
  // The number is 12 * (octave + 1) plus the semitones above C, so A4 is 60 + 9 = 69 and Bb3 is 48
  // + 10 = 58. G9 is the top at 127; G#9 would be 128 and is refused, as is C10. A name without an
  // octave is refused too.
  for (const Case c : {Case{"A4", 69}, Case{"C4", 60}, Case{"C#4", 61}, Case{"Bb3", 58},
                       Case{"c-1", 0}, Case{"G9", 127}, Case{"H2", std::nullopt},
                       Case{"C", std::nullopt}, Case{"C10", std::nullopt}, Case{"A#", std::nullopt},
                       Case{"", std::nullopt}, Case{"G#9", std::nullopt}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseNoteName(c.text), c.midi);
  }
}

}  // namespace
}  // namespace rb
