#pragma once
// Owns the world, time and routines, and runs the frame in the engine's fixed order.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace rb {

/// An engine service that takes part in the frame (physics, navigation, input, rendering, audio).
/// Each hook runs at its place in the frame; see Engine::RunFrame.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Step 1: simulates one fixed step and delivers its trigger, collision and joint-break calls.
  virtual void SimulateStep(float /*fixedDt*/) {}
  /// Step 2: samples input for the frame.
  virtual void SampleInput() {}
  /// After the per-frame calls (navigation agents move here).
  virtual void AfterFrameCalls(float /*dt*/) {}
  /// Step 6: draws the frame after the late calls.
  virtual void Render() {}
  /// After the objects destroyed during the frame are gone.
  virtual void AfterEndOfFrame() {}
};

class Engine {
 public:
  static constexpr int kMaxStepsPerFrame = 5;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  World& world() { return *world_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Scheduler& scheduler() { return *scheduler_; }

  /// Runs one frame that lasted `realSeconds` of real time:
  /// 0 first-frame calls; 1 the fixed steps the scaled time owes (at most 5), each: physics-step
  /// calls, physics-step routines, the simulation and its contact calls; 2 input; 3 first-frame
  /// calls of components made since step 0; 4 per-frame calls; 5 frame, game-time, real-time and
  /// condition routines; 6 late calls, rendering; 7 end-of-frame routines, then destroyed objects
  /// are removed and a requested scene is loaded.
  void RunFrame(float realSeconds);

  /// Adds a frame-taking service; services run their hooks in the order added.
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    services_[typeid(T)] = &ref;
    return ref;
  }
  /// Registers a plain service (no frame hooks) owned elsewhere.
  template <class T>
  void SetService(T* service) {
    services_[typeid(T)] = service;
  }
  /// The service of that exact type, or null.
  template <class T>
  T* Service() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  Time time_;
  std::unique_ptr<Scheduler> scheduler_;
  std::unique_ptr<World> world_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, void*> services_;
  bool quitRequested_ = false;
};

}  // namespace rb
