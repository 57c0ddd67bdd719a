#pragma once
// Keeps every started routine with its current wait and resumes it at the right place of the frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

namespace rb {

class Component;
class Time;

struct RoutineEntry {
  Scheduler* scheduler = nullptr;
  uint32_t id = 0;
  Component* owner = nullptr;
  Routine::Handle root;
  std::coroutine_handle<> leaf;  // the innermost coroutine, which is the one waiting
  WaitKind wait = WaitKind::None;
  double deadline = 0;            // game or real seconds
  int64_t registeredFrame = 0;    // waits resume no earlier than the next pass of their kind
  uint64_t registeredStep = 0;
  bool endOfFrameSameFrame = false;
  std::function<bool()> condition;
  bool running = false;
  bool finished = false;
  bool stopRequested = false;
};

class Scheduler {
 public:
  explicit Scheduler(const Time& time) : time_(&time) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Takes ownership of the routine and runs it until its first wait.
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  /// Stops every routine owned by the component.
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;

  // ---- Resumption points of the frame ----
  void ResumePhysicsStep(uint64_t stepIndex);
  /// Frame waits, game-time and real-time waits and conditions.
  void ResumeTimed();
  void ResumeEndOfFrame();

  /// Number of live routines.
  size_t Count() const;

  // Used by the awaitables.
  void Register(RoutineEntry& entry, std::coroutine_handle<> leaf, WaitKind kind, double seconds,
                std::function<bool()> condition);

 private:
  void Resume(RoutineEntry& e);
  void Finish(RoutineEntry& e);
  void Compact();
  template <class Ready>
  void ResumeWhere(Ready ready);

  const Time* time_;
  uint32_t nextId_ = 1;
  uint64_t physicsStep_ = 0;
  bool inEndOfFramePass_ = false;
  std::vector<std::unique_ptr<RoutineEntry>> entries_;
  int passDepth_ = 0;
};

}  // namespace rb
