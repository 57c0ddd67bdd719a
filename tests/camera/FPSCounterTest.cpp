// The frame-rate label and the one-time lowering of the graphics on a slow first run.
#include <gtest/gtest.h>

#include "CameraScene.h"
#include "platform/ui/Text.h"

namespace rb::camera_test {
namespace {

// Frames of 1/16 s: each fourth frame passes 0.2 s and takes a sample of 16 frames per second.
constexpr float kSlowFrame = 1.0f / 16.0f;
constexpr int kFramesPerSample = 4;

TEST(FPSCounter, LowersTheGraphicsOnTheSixteenthSlowSampleOfAFirstRunOnly) {
  struct Case {
    const char* name;
    int startupCount;
    int samples;
    bool lowered;
  };
  const Case cases[] = {
      {"first run, 15 slow samples", 0, 15, false},
      {"first run, 16 slow samples", 0, 16, true},
      {"first run, many slow samples lower once", 0, 60, true},
      {"a later run never", 1, 60, false},
  };
  for (const Case& c : cases) {
    CameraScene s([&c](CameraScene& sc) { sc.data->startupCount = c.startupCount; });
    const float xSpeed = s.orbit->xSpeed;
    const float ySpeed = s.orbit->ySpeed;
    // Line up with a sample boundary: the set-up frame already counted towards the first one.
    s.fps->tempTime = 0.0f;
    s.Frames(c.samples * kFramesPerSample, kSlowFrame);
    EXPECT_EQ(s.data->graphicSetting, c.lowered ? 1 : 0) << c.name;
    // Lowering parks the count at 999; later slow samples of the run still count on from there.
    const int counted = c.startupCount != 0 ? 0 : (c.lowered ? 999 + c.samples - 16 : c.samples);
    EXPECT_EQ(s.fps->redCount, counted) << c.name;
    const float factor = c.lowered ? 2.5f : 1.0f;
    EXPECT_FLOAT_EQ(s.orbit->xSpeed, xSpeed * factor) << c.name;
    EXPECT_FLOAT_EQ(s.orbit->ySpeed, ySpeed * factor) << c.name;
  }
}

TEST(FPSCounter, LabelShowsThePreviousSampleWhiteAbove30RedBelow20) {
  CameraScene s;
  Text* label = s.fps->txt.Get();
  ASSERT_NE(label, nullptr);
  s.fps->tempTime = 0.0f;
  struct Sample {
    float frame;       // seconds per frame during the sample
    const char* text;  // the label after it: the sample before
    Color color;
  };
  const Color white{1, 1, 1, 1};
  const Color red{1, 0, 0, 1};
  const Sample samples[] = {
      {1.0f / 16.0f, "0 FPS", red},   // 16 per second: red, the label still shows the start value
      {1.0f / 25.0f, "16 FPS", red},  // 25 per second: between 20 and 29 the colour is kept
      {1.0f / 40.0f, "25 FPS", white},
      {1.0f / 25.0f, "40 FPS", white},
  };
  for (const Sample& sample : samples) {
    int frames = 0;
    while (s.fps->tempTime + sample.frame <= FPSCounter::kSampleSeconds) {
      s.Frame(sample.frame);
      ++frames;
    }
    s.Frame(sample.frame);  // the frame that passes 0.2 s takes the sample
    EXPECT_EQ(label->text, sample.text) << frames;
    EXPECT_EQ(label->color, sample.color) << sample.text;
  }
}

TEST(FPSCounter, ReadsTheNearestWholeRateSoASteadySixtyReadsSixty) {
  struct Case {
    float frame;       // seconds per frame
    const char* text;  // the label once a second sample has been shown
  };
  // 0.0166667 s is how a steady 60 arrives (1 / 0.0166667 = 59.99988); taking the whole part read 59.
  const Case cases[] = {
      {0.0166667f, "60 FPS"},
      {1.0f / 60.0f, "60 FPS"},
      {1.0f / 59.4f, "59 FPS"},
      {1.0f / 30.6f, "31 FPS"},
      {0.0333334f, "30 FPS"},
  };
  for (const Case& c : cases) {
    CameraScene s;
    s.fps->tempTime = 0.0f;
    // Two samples: the label shows the rate of the sample before the one just taken.
    for (int sampled = 0; sampled < 2;) {
      const bool takes = s.fps->tempTime + c.frame > FPSCounter::kSampleSeconds;
      s.Frame(c.frame);
      if (takes) ++sampled;
    }
    EXPECT_EQ(s.fps->txt->text, c.text) << c.frame;
  }
}

}  // namespace
}  // namespace rb::camera_test
