#pragma once
// Routines: resumable sequences owned by a component, written as C++20 coroutines.
//
//   Routine Blink() {
//     for (;;) { Toggle(); co_await WaitSeconds{0.5f}; }
//   }
//   StartRoutine(Blink());
//
// Waits: NextFrame, EndOfFrame, NextPhysicsStep, WaitSeconds (game time, scaled),
// WaitRealSeconds (real time), WaitUntil (a condition checked each frame), and another Routine
// (co_await Child() runs the child to its end first). A wait object holds no per-routine state,
// so one object may be awaited by many routines at once, each keeping its own deadline.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace rb {

class Component;
class Scheduler;
struct RoutineEntry;

class Routine {
 public:
  struct promise_type {
    RoutineEntry* entry = nullptr;             // the scheduler's record of the root routine
    std::coroutine_handle<> continuation;      // the routine that awaits this one, if any
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto next = h.promise().continuation;
        return next ? next : std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool IsValid() const { return static_cast<bool>(handle_); }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine runs it as a child of the awaiting one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    handle_.promise().entry = parent.promise().entry;
    handle_.promise().continuation = parent;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Identifies a started routine for StopRoutine; reads as finished once it ended or was stopped.
struct RoutineHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
};

enum class WaitKind { None, NextFrame, EndOfFrame, PhysicsStep, GameSeconds, RealSeconds, Condition };

namespace detail {
/// Registers the wait of the routine whose leaf coroutine is `h` with its scheduler.
void RegisterWait(std::coroutine_handle<Routine::promise_type> h, WaitKind kind, double seconds,
                  std::function<bool()> condition);
}

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::RegisterWait(h, WaitKind::NextFrame, 0, nullptr);
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::RegisterWait(h, WaitKind::EndOfFrame, 0, nullptr);
  }
  void await_resume() const noexcept {}
};

struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::RegisterWait(h, WaitKind::PhysicsStep, 0, nullptr);
  }
  void await_resume() const noexcept {}
};

/// Waits `seconds` of game time (scaled; stands still at time scale 0).
struct WaitSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::RegisterWait(h, WaitKind::GameSeconds, seconds, nullptr);
  }
  void await_resume() const noexcept {}
};

/// Waits `seconds` of real time (goes on at time scale 0).
struct WaitRealSeconds {
  float seconds = 0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::RegisterWait(h, WaitKind::RealSeconds, seconds, nullptr);
  }
  void await_resume() const noexcept {}
};

/// Waits until the condition holds, tested once a frame after the per-frame calls.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::RegisterWait(h, WaitKind::Condition, 0, condition);
  }
  void await_resume() const noexcept {}
};

}  // namespace rb
