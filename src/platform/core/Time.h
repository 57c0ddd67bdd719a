#pragma once
// Game time and real time as the frame loop advances them.
#include <cstdint>

namespace rb {

class Time {
 public:
  /// Duration of the frame in game seconds (scaled); inside a physics-step call, the fixed step.
  float DeltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
  /// Duration of the frame in real seconds.
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  /// Game seconds since start (scaled).
  double GameTime() const { return gameTime_; }
  /// Real seconds since start.
  double RealTime() const { return realTime_; }
  /// Multiplies game time; 0 stops physics steps and game-time waits.
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  uint64_t FrameCount() const { return frameCount_; }
  uint64_t PhysicsStepCount() const { return physicsSteps_; }
  bool InPhysicsStep() const { return inPhysicsStep_; }
  /// The frame a call happens in; between frames, the one that ran last (-1 before the first).
  int64_t CurrentFrame() const { return inFrame_ ? static_cast<int64_t>(frameCount_) : static_cast<int64_t>(frameCount_) - 1; }

 private:
  friend class Engine;
  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  float fixedDeltaTime_ = 0.02f;
  double gameTime_ = 0;
  double realTime_ = 0;
  double accumulator_ = 0;
  float timeScale_ = 1;
  uint64_t frameCount_ = 0;
  uint64_t physicsSteps_ = 0;
  bool inPhysicsStep_ = false;
  bool inFrame_ = false;
};

}  // namespace rb
