#include "platform/core/Engine.h"

#include <algorithm>

namespace rb {

Engine::Engine()
    : scheduler_(std::make_unique<Scheduler>(time_)), world_(std::make_unique<World>(*this, *scheduler_)) {}

Engine::~Engine() {
  // Components remove themselves from the services in their destroy calls, so the objects go
  // first and the services after them.
  world_->DestroyAll();
  world_.reset();
  scheduler_.reset();
  systems_.clear();
}

void Engine::RunFrame(float realSeconds) {
  realSeconds = std::max(0.0f, realSeconds);
  const float scaled = realSeconds * time_.timeScale_;
  time_.unscaledDeltaTime_ = realSeconds;
  time_.deltaTime_ = scaled;
  time_.realTime_ += realSeconds;
  time_.inFrame_ = true;

  world_->RunFirstFrameCalls();

  const float fixed = time_.fixedDeltaTime_;
  time_.accumulator_ += scaled;
  int steps = 0;
  // A tiny tolerance keeps three 1/60 s frames from owing 2.9999 steps of 0.02 s.
  while (time_.accumulator_ + 1e-7 >= fixed && steps < kMaxStepsPerFrame) {
    time_.accumulator_ -= fixed;
    ++steps;
    ++time_.physicsSteps_;
    time_.inPhysicsStep_ = true;
    world_->RunFirstFrameCalls();
    world_->RunPhysicsStepCalls();
    scheduler_->ResumePhysicsStep(time_.physicsSteps_);
    for (auto& s : systems_) s->SimulateStep(fixed);
    time_.inPhysicsStep_ = false;
  }
  // Past the step budget the simulation falls behind instead of spiralling.
  if (steps == kMaxStepsPerFrame) time_.accumulator_ = std::min(time_.accumulator_, static_cast<double>(fixed));
  time_.accumulator_ = std::max(0.0, time_.accumulator_);
  time_.gameTime_ += scaled;

  for (auto& s : systems_) s->SampleInput();
  world_->RunFirstFrameCalls();
  world_->RunFrameCalls();
  for (auto& s : systems_) s->AfterFrameCalls(scaled);
  scheduler_->ResumeTimed();
  world_->RunLateFrameCalls();
  for (auto& s : systems_) s->Render();
  scheduler_->ResumeEndOfFrame();
  world_->EndFrame();
  for (auto& s : systems_) s->AfterEndOfFrame();
  time_.inFrame_ = false;
  ++time_.frameCount_;
}

}  // namespace rb
