#pragma once
// Measures where a frame's time goes, for the developer overlay: the wall time from one frame's
// end to the next, and the wall time of a fixed physics step (every physics-step call, routine,
// simulation and contact call of the step). A step is timed from the end of the step before it
// in the same frame, so frames with one step time nothing and keep the last figure.
#include <chrono>
#include <cstdint>

#include "platform/core/Engine.h"

namespace rb {

class FrameTimer final : public EngineSystem {
 public:
  /// The engine's timer, or null when none is installed.
  static FrameTimer* Of(Engine& engine) { return engine.Service<FrameTimer>(); }

  /// Milliseconds between the ends of the last two frames, smoothed over about half a second.
  float FrameMilliseconds() const { return frameMs_; }
  /// Milliseconds of one fixed step, smoothed; 0 until a frame ran two steps.
  float StepMilliseconds() const { return stepMs_; }
  /// Steps the last frame ran.
  int StepsLastFrame() const { return stepsLastFrame_; }

  void SimulateStep(float fixedDt) override;
  void SampleInput() override;
  void AfterEndOfFrame() override;

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point lastStep_{};
  Clock::time_point lastFrame_{};
  bool haveFrame_ = false;
  int steps_ = 0;
  int stepsLastFrame_ = 0;
  float frameMs_ = 0.0f;
  float stepMs_ = 0.0f;
};

/// Adds the timer to the engine (after the services already there, so its step mark follows
/// theirs) and registers it as a service.
FrameTimer& InstallFrameTimer(Engine& engine);

}  // namespace rb
