/*
 * Builds a MusicRecipe from a song's JSON, reading the timing fields first, then instruments,
 * patterns and tracks. That order matters: tracks look up names in the two maps filled before
 * them, and their length is checked against the song's steps. Instruments may be written inline or
 * loaded from separate files, and pattern text is split into steps by ReadPattern. Content errors
 * leave as a RecipeError on the song's field, so a caller gets a whole recipe or none.
 */
#include "platform/audio/MusicReader.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "platform/audio/SoundRecipeReader.h"

namespace rb {
namespace {

// Parses an instrument file; its own errors name that file, wrapped in the song's field.
SoundRecipe ReadInstrumentFile(const JsonFieldReader& field, const std::filesystem::path& directory) {
  const std::filesystem::path path = directory / field.AsString();
  // Binary mode keeps the bytes as they are in the file, without line-ending translation.
  std::ifstream in(path, std::ios::binary);
  if (!in) field.Fail("cannot read instrument file " + path.string());
  std::stringstream text;
  text << in.rdbuf();
  // Kept as a string because TextPosition needs the text again to turn a parse error's byte into
  // line and column.
  const std::string content = text.str();
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(content);
  } catch (const nlohmann::json::parse_error& e) {
    field.Fail(TextPosition(path.string(), content, e.byte) + ": malformed JSON");
  }
  try {
    // The reader starts with an empty path, so field paths inside the file count from its own
    // root. The sound is named after the file without its extension: "kick.json" gives "kick".
    return ReadSoundRecipe(JsonFieldReader(json, ""), path.stem().string());
  } catch (const RecipeError& e) {
    field.Fail(path.string() + ": " + e.what());
  }
}

float ReadVelocity(const JsonFieldReader& field, std::string_view text, std::size_t token) {
  // std::stof throws on text without a number or out of range; the empty catch lets both reach the
  // one message below. Fail must stay outside this block, because RecipeError is a std::exception
  // too and would be swallowed.
  try {
    std::size_t used = 0;
    const float v = std::stof(std::string(text), &used);
    // Comparing the length used refuses trailing text such as "0.5x", which std::stof reads as
    // 0.5. NaN fails the range tests.
    if (used == text.size() && v >= 0.0f && v <= 1.0f) return v;
  } catch (const std::exception&) {
  }
  field.Fail("step " + std::to_string(token + 1) + ": velocity '" + std::string(text) +
             "' is not a number in [0, 1]");
}

}  // namespace

MusicPattern ReadPattern(const JsonFieldReader& field) {
  const std::string text = field.AsString();
  MusicPattern pattern;
  std::istringstream in(text);
  std::string token;
  std::size_t chordBegin = 0;  // the notes a "-" extends: [chordBegin, notes.size())
  bool holding = false;
  std::size_t index = 0;
  while (in >> token) {
    // A bar mark is only for the eye: it takes no step, does not count in step numbers and does
    // not end a held note.
    if (token == "|") continue;
    const int step = pattern.steps++;
    const std::size_t n = index++;
    const std::string where = "step " + std::to_string(n + 1) + ": ";
    if (token == ".") {
      // A rest ends the hold, so a "-" straight after "." is an error.
      holding = false;
      continue;
    }
    if (token == "-") {
      if (!holding) field.Fail(where + "'-' holds no note");
      // Lengthens each note of the last chord: "C4+E4 - -" adds 2 to both lengths.
      for (std::size_t i = chordBegin; i < pattern.notes.size(); ++i) ++pattern.notes[i].length;
      continue;
    }
    std::string_view notes = token;
    float velocity = 1.0f;
    // The velocity is split off before the chord is taken apart, so "C4+E4:0.5" gives both notes
    // 0.5.
    const std::size_t colon = notes.find(':');
    if (colon != std::string_view::npos) {
      velocity = ReadVelocity(field, notes.substr(colon + 1), n);
      notes = notes.substr(0, colon);
    }
    // Must be set before the new notes are added, so that a later "-" extends these and not
    // earlier ones.
    chordBegin = pattern.notes.size();
    holding = true;
    // "C4+E4+G4" is a chord: its notes start and end together.
    while (true) {
      const std::size_t plus = notes.find('+');
      // Without a further "+", plus is npos and substr takes the rest of the text, which is the
      // last name.
      const std::string_view name = notes.substr(0, plus);
      NoteEvent note;
      note.step = step;
      note.velocity = velocity;
      if (name == "x") {
        note.midi = -1;  // resolved to the instrument's base note when rendering
      } else if (const std::optional<int> midi = ParseNoteName(name)) {
        note.midi = *midi;
      } else {
        field.Fail(where + "'" + token + "' is not a note (C4, F#3, Bb2, x, C4+E4), '-' or '.'");
      }
      pattern.notes.push_back(note);
      if (plus == std::string_view::npos) break;
      notes = notes.substr(plus + 1);
    }
  }
  // Empty text, or bar marks alone, end up here. A returned pattern therefore has at least one
  // step.
  if (pattern.steps == 0) field.Fail("pattern has no steps");
  return pattern;
}

MusicRecipe ReadMusic(const JsonFieldReader& root, std::string name,
                      const std::filesystem::path& directory) {
  root.RequireObject({"tempo", "bars", "beats_per_bar", "steps_per_beat", "swing", "peak",
                      "instruments", "patterns", "tracks"});
  MusicRecipe music;
  music.name = std::move(name);
  music.tempo = root.RequiredNumber("tempo", 20.0f, 400.0f);
  // The recipe's own default serves as the fallback when the field is absent, as for the other
  // fields that pass their current value.
  music.bars = root.Integer("bars", music.bars, 1, 256);
  music.beatsPerBar = root.Integer("beats_per_bar", music.beatsPerBar, 1, 16);
  music.stepsPerBeat = root.Integer("steps_per_beat", music.stepsPerBeat, 1, 12);
  music.swing = root.Number("swing", 0.0f, 0.0f, 0.49f);
  music.peak = root.Number("peak", music.peak, 0.01f, 1.0f);
  // Tested before the instruments, so an overlong song fails without opening their files. Exactly
  // 600 seconds passes.
  if (music.LengthSeconds() > 600.0) root.Member("bars").Fail("the song would be over 10 minutes");

  const JsonFieldReader instruments = root.Member("instruments");
  instruments.RequireMap();
  for (const auto& [key, value] : instruments.Value().items()) {
    if (key == "comment") continue;
    const JsonFieldReader field = instruments.Member(key);
    // A string is a file path relative to the song's directory; any other type goes to
    // ReadSoundRecipe as an inline sound named by its key.
    if (value.is_string()) {
      music.instruments.emplace(key, ReadInstrumentFile(field, directory));
    } else {
      music.instruments.emplace(key, ReadSoundRecipe(field, key));
    }
  }

  const JsonFieldReader patterns = root.Member("patterns");
  patterns.RequireMap();
  for (const auto& [key, value] : patterns.Value().items()) {
    if (key == "comment") continue;
    music.patterns.emplace(key, ReadPattern(patterns.Member(key)));
  }

  const JsonFieldReader tracks = root.Member("tracks");
  if (tracks.ArraySize() == 0) tracks.Fail("needs at least one track");
  for (std::size_t i = 0; i < tracks.ArraySize(); ++i) {
    const JsonFieldReader t = tracks.Element(i);
    t.RequireObject({"instrument", "sequence", "volume", "transpose"});
    MusicTrack track;
    const JsonFieldReader instrument = t.Member("instrument");
    track.instrument = instrument.AsString();
    // Names are checked while reading, so each track in the returned recipe refers to an
    // instrument that exists.
    if (!music.instruments.contains(track.instrument)) {
      instrument.Fail("no instrument named '" + track.instrument + "'");
    }
    track.volume = t.Number("volume", 1.0f, 0.0f, 4.0f);
    track.transpose = t.Integer("transpose", 0, -48, 48);
    const JsonFieldReader sequence = t.Member("sequence");
    int steps = 0;
    for (std::size_t j = 0; j < sequence.ArraySize(); ++j) {
      const JsonFieldReader entry = sequence.Element(j);
      const std::string pattern = entry.AsString();
      const auto it = music.patterns.find(pattern);
      if (it == music.patterns.end()) entry.Fail("no pattern named '" + pattern + "'");
      // A pattern listed twice counts twice, since the sequence plays its entries one after
      // another.
      steps += it->second.steps;
      track.sequence.push_back(pattern);
    }
    // An empty sequence must be caught here, before the remainder below would divide by zero.
    if (steps == 0) sequence.Fail("needs at least one pattern");
    // The sequence has to fit the song a whole number of times. In a 64-step song 16 steps pass,
    // 24 fail with a remainder of 16, and 128 fail because the sequence is longer than the song.
    if (music.TotalSteps() % steps != 0) {
      sequence.Fail("lasts " + std::to_string(steps) + " steps, which does not divide the song's " +
                    std::to_string(music.TotalSteps()));
    }
    music.tracks.push_back(std::move(track));
  }
  return music;
}

}  // namespace rb
