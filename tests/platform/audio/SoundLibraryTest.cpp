/*
 * Loads folders of recipe files into a SoundLibrary and checks which clips can then be found and
 * which problems are reported. The folder tests write small JSON files into a scratch folder, call
 * LoadDirectory, and compare its report with the library's contents. The last test skips files and
 * changes entries through Add alone.
 */
#include "platform/audio/SoundLibrary.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"

namespace rb {
namespace {

// Complete both as a file and as a JSON object, so the song below can splice the same text in as
// its instrument.
constexpr const char* kPop = R"({"layers": [{"oscillator": "sine", "frequency": 600,
    "frequency_to": 900, "duration": 0.05}]})";

TEST(SoundLibrary, LoadsEveryRecipeInAFolderByName) {
  const test::ScratchDir dir;
  dir.Write("pop.json", kPop);
  dir.Write("song.json", R"({"tempo": 140, "bars": 1, "instruments": {"pop": )" +
                             std::string(kPop) + R"(}, "patterns": {"p": "C5 E5 G5 C6"},
                             "tracks": [{"instrument": "pop", "sequence": ["p"]}]})");
  dir.Write("instruments/lead.json", kPop);  // a subfolder is not part of the library
  dir.Write("notes.txt", "not a recipe");

  SoundLibrary library;
  const LibraryLoadReport report = library.LoadDirectory(dir.Path());
  EXPECT_TRUE(report.IsOk());
  EXPECT_EQ(report.loaded, 2u);
  EXPECT_EQ(library.Names(), (std::vector<std::string>{"pop", "song"}));
  ASSERT_NE(library.Find("song"), nullptr);
  // One bar of four beats at 140 beats a minute lasts 4 * 60 / 140, about 1.714 s.
  EXPECT_NEAR(library.Find("song")->Length(), 4 * 60.0 / 140.0, 1e-4);
  EXPECT_EQ(library.Find("lead"), nullptr);
  EXPECT_EQ(library.Find("missing"), nullptr);
}

TEST(SoundLibrary, BadFilesAreReportedAndTheRestStillLoad) {
  const test::ScratchDir dir;
  dir.Write("good.json", kPop);
  const auto bad = dir.Write("typo.json", R"({"layers": [{"oscilator": "sine"}]})");
  dir.Write("broken.json", "{");

  test::MessageCapture messages;
  SoundLibrary library;
  const LibraryLoadReport report = library.LoadDirectory(dir.Path());
  EXPECT_EQ(report.loaded, 1u);
  ASSERT_EQ(report.errors.size(), 2u);
  // Errors are expected in file name order: broken.json comes first although typo.json was written
  // before it.
  EXPECT_NE(report.errors[0].find("broken.json:1:"), std::string::npos) << report.errors[0];
  EXPECT_NE(report.errors[1].find(bad.string() + ": layers[0].oscilator: unknown key"),
            std::string::npos)
      << report.errors[1];
  // Each entry in the report is also sent out as one warning, so the capture has to exist before
  // the load.
  EXPECT_EQ(messages.Count(AudioMessageLevel::Warning), 2u);
  EXPECT_TRUE(library.Contains("good"));
}

TEST(SoundLibrary, MissingFolderIsAnErrorNotACrash) {
  test::MessageCapture messages;
  SoundLibrary library;
  const LibraryLoadReport report = library.LoadDirectory("/nonexistent/sounds");
  EXPECT_EQ(report.loaded, 0u);
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_NE(report.errors[0].find("/nonexistent/sounds"), std::string::npos);
}

TEST(SoundLibrary, AddReplacesAndNullRemoves) {
  SoundLibrary library;
  const ClipPtr a = test::ClipOfLength(0.1, "a");
  const ClipPtr b = test::ClipOfLength(0.2, "b");
  library.Add("click", a);
  library.Add("click", b);
  EXPECT_EQ(library.Find("click"), b);
  library.Add("click", nullptr);
  EXPECT_FALSE(library.Contains("click"));
  EXPECT_EQ(library.Size(), 0u);
}

}  // namespace
}  // namespace rb
