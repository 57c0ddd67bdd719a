/*
 * Turns engine callbacks into smoothed millisecond figures by marking a steady clock and averaging
 * the gaps between marks.
 */
#include "platform/devoverlay/FrameTimer.h"

#include <memory>

namespace rb {
namespace {

// Weight of the newest sample: about half a second of frames at 60 a second.
constexpr float kSmoothing = 0.06f;

// An average of 0 means no sample yet, so the first is taken whole; after 10, a sample of 20 gives
// 10.6.
float Smooth(float average, float sample) { return average == 0.0f ? sample : average + (sample - average) * kSmoothing; }

}  // namespace

void FrameTimer::SimulateStep(float) {
  const Clock::time_point now = Clock::now();
  // SampleInput zeroes the count, so a step is never measured across frames.
  if (steps_ > 0) stepMs_ = Smooth(stepMs_, std::chrono::duration<float, std::milli>(now - lastStep_).count());
  lastStep_ = now;
  ++steps_;
}

void FrameTimer::SampleInput() {
  stepsLastFrame_ = steps_;
  steps_ = 0;
}

void FrameTimer::AfterEndOfFrame() {
  const Clock::time_point now = Clock::now();
  if (haveFrame_) frameMs_ = Smooth(frameMs_, std::chrono::duration<float, std::milli>(now - lastFrame_).count());
  lastFrame_ = now;
  haveFrame_ = true;
}

FrameTimer& InstallFrameTimer(Engine& engine) { return engine.AddSystem(std::make_unique<FrameTimer>()); }

}  // namespace rb
