// Clips for the silent backend are read and checked at load but rendered only when something
// reads their samples; the length they report up front must be the one rendering gives.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/SoundRecipeLoader.h"
#include "platform/audio/SoundSynth.h"

namespace rb {
namespace {

// Loads the shipped recipes both ways and compares the results. The deferred clip's count is read
// before its samples, so it is the promised length that is tested and not one corrected by
// rendering.
TEST(DeferredClip, ShippedRecipesGiveTheLengthAndSamplesOfTheRenderedClip) {
  const std::filesystem::path sounds = std::filesystem::path(RB_ASSETS_DIR) / "sounds";
  int checked = 0;
  // The listing does not go down into subfolders, so the instruments' folder is named separately.
  for (const std::filesystem::path& dir : {sounds, sounds / "instruments"}) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() != ".json") continue;
      SCOPED_TRACE(entry.path().string());
      const ClipResult eager = LoadSoundRecipe(entry.path());
      const ClipResult deferred = LoadSoundRecipeDeferred(entry.path());
      // Both clips are used from here on, so a recipe that fails to load ends the test with its
      // message.
      ASSERT_TRUE(eager.IsOk()) << eager.error;
      ASSERT_TRUE(deferred.IsOk()) << deferred.error;
      EXPECT_EQ(deferred.clip->Name(), eager.clip->Name());
      ASSERT_EQ(deferred.clip->SampleCount(), eager.clip->SampleCount());
      const auto a = eager.clip->FloatSamples();
      const auto b = deferred.clip->FloatSamples();
      ASSERT_EQ(a.size(), b.size());
      // Compared exactly, with no tolerance: rendering a recipe twice has to give identical
      // values.
      EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin())) << "rendering later must give the same samples";
      ++checked;
    }
  }
  // Folders without recipes would let the loops pass with nothing compared; the count rules that
  // out.
  EXPECT_GT(checked, 20) << "the shipped recipes were not found";
}

TEST(DeferredClip, SampleCountMatchesRenderingAcrossLengthRules) {
  // Sets only the three times that decide where a layer ends; the rest keeps its defaults.
  const auto layer = [](float duration, float offset, float release) {
    LayerRecipe l;
    l.duration = duration;
    l.offset = offset;
    l.envelope.release = release;
    return l;
  };
  struct Case {
    const char* what;
    SoundRecipe recipe;
    SynthOptions options;
  };
  std::vector<Case> cases;
  {
    Case c{"two layers, the later one ends last", {}, {}};
    // The first layer is over at 0.1 + 0.05 = 0.15 s, the second at 0.13 + 0.07 + 0.031 = 0.231 s,
    // so the length cannot be taken from the first or the longest layer.
    c.recipe.layers = {layer(0.1f, 0.0f, 0.05f), layer(0.07f, 0.13f, 0.031f)};
    cases.push_back(c);
  }
  {
    Case c{"an echo rings past the layers", {}, {}};
    c.recipe.layers = {layer(0.05f, 0.0f, 0.01f)};
    c.recipe.echo = EchoRecipe{0.0371f, 0.5f, 0.4f};
    cases.push_back(c);
  }
  {
    Case c{"a loop drops its crossfade and ignores the echo", {}, {}};
    c.recipe.layers = {layer(0.3f, 0.0f, 0.02f)};
    c.recipe.loop = true;
    c.recipe.loopCrossfade = 0.0123f;
    c.recipe.echo = EchoRecipe{0.05f, 0.3f, 0.3f};
    cases.push_back(c);
  }
  {
    Case c{"a crossfade longer than half the loop", {}, {}};
    c.recipe.layers = {layer(0.01f, 0.0f, 0.0f)};
    c.recipe.loop = true;
    // A crossfade of 1 s on a sound of 0.01 s cannot be taken off in full, so counting and
    // rendering must limit it in the same way.
    c.recipe.loopCrossfade = 1.0f;
    cases.push_back(c);
  }
  {
    Case c{"a note's gate replaces the layers' durations", {}, {}};
    // With the gate of 0.0625 s the layers end at 0.01 + 0.0625 + 0.04 = 0.1125 s and 0.0625 + 0.2
    // = 0.2625 s. The second now decides the length, although by its own duration it would be far
    // the shorter one.
    c.recipe.layers = {layer(2.0f, 0.01f, 0.04f), layer(0.01f, 0.0f, 0.2f)};
    c.options.gate = 0.0625;
    c.options.frequencyScale = 1.5;
    c.options.normalize = false;
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    // The count comes from the recipe alone and is held against the size of a real rendering made
    // with the same options.
    EXPECT_EQ(SoundSampleCount(c.recipe, c.options), SynthesizeSound(c.recipe, c.options).size()) << c.what;
  }
}

TEST(DeferredClip, RendersOnceToTheCountItPromised) {
  int renders = 0;
  // The function returns three samples where four were promised, one of them not a number. The
  // clip keeps its promise: the bad value becomes 0 and the missing one is filled with 0.
  const ClipPtr clip = AudioClip::Deferred("short", 4, [&renders] {
    ++renders;
    return std::vector<float>{0.5f, NAN, -0.25f};
  });
  EXPECT_EQ(clip->SampleCount(), 4u);
  EXPECT_DOUBLE_EQ(clip->Length(), 4.0 / AudioClip::kSampleRate);
  EXPECT_EQ(renders, 0) << "the length alone renders nothing";
  const std::vector<float> expected{0.5f, 0.0f, -0.25f, 0.0f};
  const auto samples = clip->FloatSamples();
  EXPECT_EQ(std::vector<float>(samples.begin(), samples.end()), expected);
  EXPECT_FLOAT_EQ(clip->SampleAt(2), -0.25f);
  // Index 4 is one past the end and reads as silence.
  EXPECT_EQ(clip->SampleAt(4), 0.0f);
  // Several reads have gone by since the first, and they shared its rendering.
  EXPECT_EQ(renders, 1);

  // The opposite case: three samples are cut to the two promised.
  const ClipPtr longer = AudioClip::Deferred("cut", 2, [] { return std::vector<float>{0.1f, 0.2f, 0.3f}; });
  EXPECT_EQ(longer->FloatSamples().size(), 2u);
}

TEST(DeferredClip, ReleasedSamplesAreRenderedAgainWhenReadAndOtherClipsKeepTheirs) {
  int renders = 0;
  const ClipPtr clip = AudioClip::Deferred("again", 3, [&renders] {
    ++renders;
    return std::vector<float>{0.25f, -0.5f, 1.0f};
  });
  const std::vector<float> expected{0.25f, -0.5f, 1.0f};
  const auto first = clip->FloatSamples();
  EXPECT_EQ(std::vector<float>(first.begin(), first.end()), expected);
  // The samples read so far were copied for the comparison above; the view in first is not used
  // after this point, and second is fetched anew.
  clip->ReleaseSamples();
  EXPECT_EQ(renders, 1) << "letting go renders nothing";
  EXPECT_EQ(clip->SampleCount(), 3u) << "the length stays";
  // Reading a single sample is enough to render again, and the full read after it uses that
  // result, so the total is 2 and not 3.
  EXPECT_FLOAT_EQ(clip->SampleAt(1), -0.5f);
  const auto second = clip->FloatSamples();
  EXPECT_EQ(std::vector<float>(second.begin(), second.end()), expected);
  EXPECT_EQ(renders, 2);

  const ClipPtr made = AudioClip::FromFloat("made", {0.5f, 0.75f});
  made->ReleaseSamples();  // Nothing could make them again.
  EXPECT_EQ(made->FloatSamples().size(), 2u);
  EXPECT_FLOAT_EQ(made->SampleAt(1), 0.75f);
}

// Putting off the rendering must not put off the errors: a faulty recipe has to fail at load, as
// it does with the eager loader, and not at the first playback.
TEST(DeferredClip, LoadingStillRefusesBrokenAndSilentRecipes) {
  const test::ScratchDir dir;
  struct Case {
    const char* file;
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"mute.json", R"({"layers": [{"oscillator": "sine", "volume": 0}]})", "makes no sound"},
      {"empty.json", R"({"layers": []})", ""},
      {"typo.json", R"({"layers": [{"oscilator": "sine"}]})", "oscilator"},
      {"bad.json", R"({"layers": [)", "malformed JSON"},
  };
  for (const Case& c : cases) {
    const ClipResult eager = LoadSoundRecipe(dir.Write(c.file, c.text));
    const ClipResult deferred = LoadSoundRecipeDeferred(dir.Write(c.file, c.text));
    EXPECT_FALSE(eager.IsOk()) << c.file;
    EXPECT_FALSE(deferred.IsOk()) << c.file;
    // The message has to name the cause, for example the misspelt key itself, so that the recipe
    // can be mended from it.
    EXPECT_NE(deferred.error.find(c.error), std::string::npos) << c.file << ": " << deferred.error;
  }
  // This name was never written to the fresh folder, so the failure comes from reading the file
  // and not from its contents.
  EXPECT_NE(LoadSoundRecipeDeferred(dir.Path() / "missing.json").error.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace rb
