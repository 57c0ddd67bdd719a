// Songs: the pattern format, its errors, and the timing of what is rendered.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/SoundRecipeLoader.h"

namespace rb {
namespace {

// A plain sine instrument with a sharp attack, so onsets are easy to find.
constexpr const char* kBeep = R"({"base_note": "A4", "layers": [{"oscillator": "sine",
    "frequency": 440, "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0.01}}]})";

// One bar at 120 beats a minute with a single track, which makes 16 steps. Both arguments are
// pasted in as they are: extra lands among the top-level fields and must end with its own comma,
// and the pattern must not contain quotes.
std::string Song(const std::string& pattern, const std::string& extra = "") {
  return std::string(R"({"tempo": 120, "bars": 1, )") + extra +
         R"("instruments": {"beep": )" + kBeep + R"(},
            "patterns": {"p": ")" + pattern + R"("},
            "tracks": [{"instrument": "beep", "sequence": ["p"]}]})";
}

// A failure is recorded with EXPECT because ASSERT cannot be used in a function that returns a
// value. The test then goes on with no samples.
std::vector<float> RenderSong(const std::string& text) {
  const ClipResult result = SynthesizeRecipeText(text, "song.json");
  EXPECT_TRUE(result.IsOk()) << result.error;
  return result.IsOk() ? test::SamplesOf(*result.clip) : std::vector<float>{};
}

// Returns the sample count when nothing rises above the threshold, so silence never looks like an
// onset at 0.
std::size_t FirstSound(const std::vector<float>& s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (std::abs(s[i]) > 1e-4f) return i;
  }
  return s.size();
}

// 120 beats a minute, four steps a beat: a step is 0.125 s (5512.5 samples), a bar 2 s.
std::size_t At(double steps) { return static_cast<std::size_t>(std::llround(steps * 5512.5)); }

TEST(Music, LoopLastsItsBarsExactly) {
  const std::vector<float> s = RenderSong(R"({"tempo": 90, "bars": 3, "beats_per_bar": 3,
      "instruments": {"beep": )" + std::string(kBeep) + R"(},
      "patterns": {"p": "x . . . . . . . . . . ."},
      "tracks": [{"instrument": "beep", "sequence": ["p"]}]})");
  // 3 bars of 3 beats at 90 a minute last 6 s. The pattern's 12 steps fill one such bar, so it is
  // repeated to reach the end.
  EXPECT_EQ(s.size(), static_cast<std::size_t>(std::lround(3 * 3 * 60.0 / 90.0 * AudioClip::kSampleRate)));
  EXPECT_NEAR(test::Peak(s), 0.6f, 1e-6f);  // songs default under the effects
}

TEST(Music, NotesStartOnTheirStepAndPlayTheirPitch) {
  const std::vector<float> s = RenderSong(Song(". . . . A5 - - - . . . . . . . ."));
  // Step 4 starts at sample 22050; the sine's first value there is 0, so the first audible sample
  // is the next one.
  EXPECT_EQ(FirstSound(s), At(4) + 1);  // a sine starts at zero
  // Held for four steps: 880 Hz for 0.5 s, then silence.
  EXPECT_NEAR(test::ZeroCrossingFrequency(s, At(4) + 100, At(8) - 100), 880.0, 5.0);
  // Starts 1000 samples after the note ends, past the beep's release of 0.01 s, which is about 441
  // samples.
  EXPECT_LT(test::Rms(s, At(8) + 1000, s.size()), 1e-6);
}

TEST(Music, TransposeAndVelocityApplyPerTrack) {
  const std::vector<float> s = RenderSong(R"({"tempo": 120, "bars": 1,
      "instruments": {"beep": )" + std::string(kBeep) + R"(},
      "patterns": {"p": "A4:0.5 - - - . . . . A4 - - - . . . ."},
      "tracks": [{"instrument": "beep", "sequence": ["p"], "transpose": 12}]})");
  // Twelve semitones up doubles A4 from 440 to 880 Hz. The 200-sample margins keep the attack and
  // release out of the measurement.
  EXPECT_NEAR(test::ZeroCrossingFrequency(s, 200, At(4) - 200), 880.0, 5.0);
  // The two notes are compared with each other, so any scaling applied to the whole song cancels
  // out and only the velocity of 0.5 is left.
  EXPECT_NEAR(test::Rms(s, 200, At(4) - 200) / test::Rms(s, At(8) + 200, At(12) - 200),
              0.5, 0.01);
}

TEST(Music, ChordsSoundTogetherAndHoldTogether) {
  // The velocity after the colon belongs to the whole chord, and the dashes hold its three notes
  // together.
  const std::vector<float> s = RenderSong(Song("C5+E5+G5:0.8 - - - . . . . . . . . . . . ."));
  const std::vector<float> held(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(At(4)));
  // A block of 4096 samples resolves about 11 Hz, well below the 64 Hz between D5 and its nearest
  // chord note, so the chord leaks little into this reference.
  const double offNote = test::PowerAt(held, 587.3, 4096);  // D5: not in the chord
  for (const double hz : {523.3, 659.3, 784.0}) {
    SCOPED_TRACE(hz);
    EXPECT_GT(test::PowerAt(held, hz, 4096), 50.0 * offNote);
  }
  EXPECT_LT(test::Rms(s, At(4) + 1000, s.size()), 1e-6);  // all three released after 4 steps
}

TEST(Music, TailsOfTheLastNotesWrapOntoTheStart) {
  const std::string slow = R"({"tempo": 120, "bars": 1,
      "instruments": {"pad": {"layers": [{"oscillator": "sine", "envelope":
        {"attack": 0, "decay": 0, "sustain": 1, "release": 0.5}}]}},
      "patterns": {"p": ". . . . . . . . . . . . . . . A4"},
      "tracks": [{"instrument": "pad", "sequence": ["p"]}]})";
  // The last note is on step 16 and its release of 0.5 s lasts four steps, all past the end of the
  // bar. The bar opens with rests, so sound in the first step can only be that tail.
  const std::vector<float> s = RenderSong(slow);
  EXPECT_GT(test::Rms(s, 0, At(1)), 0.01);  // the release rings on past the loop point
}

TEST(Music, ShortSequencesRepeatToFillTheSong) {
  const std::vector<float> s = RenderSong(R"({"tempo": 120, "bars": 2,
      "instruments": {"beep": )" + std::string(kBeep) + R"(},
      "patterns": {"p": "x . . . . . . ."},
      "tracks": [{"instrument": "beep", "sequence": ["p"]}]})");
  // Eight steps last one second and the song's two bars have 32 steps, so the pattern must sound
  // four times, at steps 0, 8, 16 and 24.
  for (const int repeat : {0, 1, 2, 3}) {
    SCOPED_TRACE(repeat);
    EXPECT_GT(test::Rms(s, At(repeat * 8) + 100, At(repeat * 8 + 1) - 100), 0.01);
  }
}

// One broken song: field is where the message must point, straight after the file name, and
// problem is text that must appear somewhere in it.
struct MusicErrorCase {
  const char* what;
  std::string text;
  const char* field;
  const char* problem;
};

TEST(MusicErrors, NameTheFileFieldAndStep) {
  const std::string beep = kBeep;
  // Steps in messages count from 1, so H4 in "x . H4 ." is step 3, and a bad chord is quoted
  // whole. Some texts have more than one mistake and pin which is reported: a missing tempo or a
  // bad instrument wins over the empty track list. The uneven track has a pattern longer than the
  // 16 steps of its one-bar song, so no number of repeats can fit.
  const MusicErrorCase cases[] = {
      {"bad note", Song("x . H4 ."), "patterns.p", "step 3: 'H4' is not a note"},
      {"bad chord note", Song("C4+Q4 . . ."), "patterns.p", "step 1: 'C4+Q4' is not a note"},
      {"hold after rest", Song(". - x ."), "patterns.p", "step 2: '-' holds no note"},
      {"bad velocity", Song("x:2 . . ."), "patterns.p", "step 1: velocity '2'"},
      {"empty pattern", Song(" | "), "patterns.p", "no steps"},
      {"missing tempo", R"({"instruments": {}, "patterns": {}, "tracks": []})", "tempo", "missing"},
      {"unknown instrument", R"({"tempo": 120, "instruments": {"beep": )" + beep + R"(},
          "patterns": {"p": "x"}, "tracks": [{"instrument": "drum", "sequence": ["p"]}]})",
       "tracks[0].instrument", "no instrument named 'drum'"},
      {"unknown pattern", R"({"tempo": 120, "instruments": {"beep": )" + beep + R"(},
          "patterns": {"p": "x"}, "tracks": [{"instrument": "beep", "sequence": ["p", "q"]}]})",
       "tracks[0].sequence[1]", "no pattern named 'q'"},
      {"uneven track", Song("x . . . . . . . . . . . . . . . x . ."), "tracks[0].sequence",
       "does not divide"},
      {"bad instrument", R"({"tempo": 120, "instruments": {"beep": {"layers": [{"oscillator":
          "pulse"}]}}, "patterns": {"p": "x"}, "tracks": []})",
       "instruments.beep.layers[0].oscillator", "unknown oscillator"},
      {"missing instrument file", R"({"tempo": 120, "instruments": {"beep": "nowhere.json"},
          "patterns": {}, "tracks": []})",
       "instruments.beep", "cannot read instrument file"},
      {"no tracks", R"({"tempo": 120, "instruments": {}, "patterns": {}, "tracks": []})", "tracks",
       "at least one track"},
  };
  const test::ScratchDir dir;
  for (const MusicErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case overwrites the same file; Write has closed it by the time it returns, so the
    // loader reads the full text.
    const auto path = dir.Write("broken_song.json", c.text);
    const ClipResult result = LoadSoundRecipe(path);
    ASSERT_FALSE(result.IsOk());
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the path and the field.
    EXPECT_EQ(result.error.rfind(path.string() + ": " + c.field, 0), 0u) << result.error;
    EXPECT_NE(result.error.find(c.problem), std::string::npos) << result.error;
  }
}

TEST(MusicErrors, InstrumentFileErrorsNameThatFileToo) {
  const test::ScratchDir dir;
  dir.Write("instruments/lead.json", R"({"layers": [{"oscillator": "sine", "duration": -1}]})");
  const auto song = dir.Write("song.json", R"({"tempo": 120, "instruments": {"lead":
      "instruments/lead.json"}, "patterns": {"p": "x"}, "tracks": [{"instrument": "lead",
      "sequence": ["p"]}]})");
  const ClipResult result = LoadSoundRecipe(song);
  ASSERT_FALSE(result.IsOk());
  // The message carries both places: the song's field that names the instrument, and the field
  // inside the instrument's own file.
  EXPECT_NE(result.error.find("instruments.lead"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find("lead.json: layers[0].duration: must not be negative"),
            std::string::npos)
      << result.error;
}

TEST(Music, InstrumentFilesAreReadBesideTheSong) {
  const test::ScratchDir dir;
  dir.Write("instruments/beep.json", kBeep);
  // The instrument path is relative to the song's folder, not to the working directory of the
  // test.
  const auto song = dir.Write("song.json", R"({"tempo": 120, "bars": 1,
      "instruments": {"beep": "instruments/beep.json"}, "patterns": {"p": "A4 - - - - - - -"},
      "tracks": [{"instrument": "beep", "sequence": ["p"]}]})");
  const ClipResult result = LoadSoundRecipe(song);
  ASSERT_TRUE(result.IsOk()) << result.error;
  // The clip takes its name from the file name without its extension.
  EXPECT_EQ(result.clip->Name(), "song");
  const std::vector<float> s = test::SamplesOf(*result.clip);
  // The note and its seven holds fill 8 steps, one second of unbroken A4 to measure.
  EXPECT_NEAR(test::ZeroCrossingFrequency(s, 100, At(8) - 100), 440.0, 5.0);
}

}  // namespace
}  // namespace rb
